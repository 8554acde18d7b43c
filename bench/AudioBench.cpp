// The cost of sound in a frame: an engine frame with voices playing against one with none
// (the mixer runs every frame; no sound device, so only the mixing is measured).

#include <vector>

#include "BenchSupport.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_FrameWithVoices(benchmark::State& state) {
    rt::Engine engine(bench::Config());
    rt::AudioClip clip;
    std::vector<float> samples(22050 * 4);  // 4 s, longer than any run of the benchmark loop
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i % 64) / 64.0f - 0.5f;
    clip.set_samples(std::move(samples), 22050);
    const int voices = static_cast<int>(state.range(0));
    rt::Object* holder = rt::Object::create("Speakers");
    std::vector<rt::AudioSource*> sources;
    for (int i = 0; i < voices; ++i) {
        auto* source = holder->add_component<rt::AudioSource>();
        source->clip.reset(&clip);
        source->loop = true;
        source->pitch = 0.9f + 0.02f * static_cast<float>(i);  // off the sample grid
        source->play();
        sources.push_back(source);
    }
    engine.step(kFrame);
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) engine.step(kFrame);
    bench::ReportAllocations(state, before);
    if (engine.audio().mixer().playing_count() != voices) state.SkipWithError("a voice stopped");
    state.counters["voices"] = static_cast<double>(voices);
}
BENCHMARK(BM_FrameWithVoices)->Arg(0)->Arg(10);

}  // namespace
