// Pausing the quiz.
#include "common/quiz_pause.h"

#include "platform/engine.h"

namespace tiga {

void ZuvoPause::describe(TypeBuilder<ZuvoPause>& t) {
    t.state("prevTimeScale", &ZuvoPause::prevTimeScale).field("pauseOnStart", &ZuvoPause::pauseOnStart);
    t.op("Pause", &ZuvoPause::Pause).op("Resume", &ZuvoPause::Resume);
}

void ZuvoPause::Start() {
    if (pauseOnStart) Pause();
}

// A second pause before the resume saves the 0 of the first: the game then stays stopped.
void ZuvoPause::Pause() {
    prevTimeScale = engine().time().timeScale;
    engine().setTimeScale(0);
}

void ZuvoPause::Resume() { engine().setTimeScale(prevTimeScale); }

}  // namespace tiga
