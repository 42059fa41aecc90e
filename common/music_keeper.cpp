// Keeping one copy of the background music.
#include "common/music_keeper.h"

#include "platform/audio_source.h"
#include "platform/engine.h"

namespace tiga {

void MusicKeeper::Awake() {
    Engine& e = engine();
    std::vector<GameObject*> tagged = e.FindGameObjectsWithTag(musicTag);
    if (tagged.size() < 2) return;
    for (GameObject* music : tagged) {
        auto* keeper = music == &gameObject() ? nullptr : music->GetComponent<MusicKeeper>();
        if (!keeper || keeper->instanceTime > 0) continue;
        // Hidden at once as well: the newcomer's own player, if it started before this, stops now,
        // and the music that plays carries on.
        e.Destroy(gameObject());
        gameObject().SetActive(false);
        return;
    }
}

void MusicKeeper::Start() { engine().DontDestroyOnLoad(gameObject()); }

void SceneMusic::Start() {
    if (!clip) return;
    for (GameObject* music : engine().FindGameObjectsWithTag(musicTag)) {
        // A newcomer that gave way to the kept music is hidden already.
        if (!music->activeInHierarchy() || !music->GetComponent<MusicKeeper>()) continue;
        auto* player = music->GetComponent<AudioSource>();
        if (!player) continue;
        if (player->clip && player->clip->path == clip->path) return;
        player->clip = clip;
        player->loop = true;
        player->Play();
        return;
    }
}

}  // namespace tiga
