// Loading a question document of 10,000 records, beside a bare pugixml parse of the same bytes with a
// walk that copies every text into strings: the loader's own work on top of the parser's.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/log.h"
#include "platform/resources.h"
#include "quiz/question_document.h"

namespace tiga {
namespace {

constexpr int kRecords = 10000;
constexpr int kNames = 40;  // pictures and sounds named, half of them in the content folder

// Four answers each, a follow-up, a picture and a sound: about 3.7 MB.
std::string makeDocument() {
    std::string d = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
    for (int i = 0; i < kRecords; ++i) {
        std::string n = std::to_string(i);
        std::string pic = std::to_string(i % kNames);
        d += "<record>\n";
        d += "<Question>Question " + n + ": which one is right?</Question>\n";
        d += "<Image>pics/p" + pic + "</Image><Audio>v/q" + pic + "</Audio>\n";
        d += "<Bonus>" + std::to_string(100 * (1 + i % 3)) + "</Bonus><Time>15</Time>\n";
        d += "<Followup>About " + n + ".</Followup>\n";
        d += "<Answers>";
        for (int a = 0; a < 4; ++a)
            d += "<Answer c=\"" + std::string(a == i % 4 ? "True" : "False") + "\" s=\"v/a" +
                 std::to_string((i + a) % kNames) + "\">Answer " + std::to_string(a + 1) + "</Answer>";
        d += "</Answers>\n</record>\n";
    }
    return d + "</quiz>\n";
}

// A content folder with half of the pictures and sounds the document names.
std::filesystem::path makeContent() {
    auto dir = std::filesystem::temp_directory_path() / "tiga-bench-questions";
    std::filesystem::create_directories(dir / "images/pics");
    std::filesystem::create_directories(dir / "sounds/v");
    for (int i = 0; i < kNames; i += 2) {
        std::ofstream(dir / ("images/pics/p" + std::to_string(i) + ".png")) << "\x89PNG\r\n\x1a\n";
        std::ofstream(dir / ("sounds/v/q" + std::to_string(i) + ".wav")) << "RIFF";
        std::ofstream(dir / ("sounds/v/a" + std::to_string(i) + ".wav")) << "RIFF";
    }
    return dir;
}

const std::string& document() {
    static const std::string d = makeDocument();
    return d;
}

void copyText(pugi::xml_node element, std::string& out) { out.assign(element.child_value()); }

void BM_BarePugixmlParseAndWalk(benchmark::State& state) {
    const std::string& text = document();
    for (auto _ : state) {
        pugi::xml_document doc;
        doc.load_buffer(text.data(), text.size());
        std::vector<std::string> texts;
        texts.reserve(kRecords * 18);
        for (pugi::xml_node record : doc.document_element().children("record")) {
            for (pugi::xml_node child : record.children()) {
                if (std::string_view(child.name()) != "Answers") {
                    copyText(child, texts.emplace_back());
                    continue;
                }
                for (pugi::xml_node answer : child.children()) {
                    copyText(answer, texts.emplace_back());
                    for (pugi::xml_attribute a : answer.attributes()) texts.emplace_back(a.value());
                }
            }
        }
        benchmark::DoNotOptimize(texts.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_BarePugixmlParseAndWalk)->Unit(benchmark::kMillisecond);

// The loader as the game runs it (one walk of the document), or (argument 0) record by record only.
void BM_LoadXml(benchmark::State& state) {
    const std::string& text = document();
    Log log;
    Resources resources(makeContent(), &log);
    QuestionDocumentReader::Options options{&resources, &log, 4};
    options.onePass = state.range(0) != 0;
    for (auto _ : state) {
        QuestionList questions;
        XmlRecords records;
        QuestionDocumentReader reader(options);
        if (!reader.read(text, questions, records)) state.SkipWithError("the document did not load");
        benchmark::DoNotOptimize(questions.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_LoadXml)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tiga

int main(int argc, char** argv) {
    // Both sides allocate megabytes per run; glibc keeps what is freed, so that neither pays the kernel
    // for fresh pages each time and the two are compared on their own work.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
