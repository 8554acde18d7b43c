#include "BenchSupport.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

namespace {

std::atomic<std::uint64_t> g_allocations{0};

void* Allocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    std::size_t a = static_cast<std::size_t>(align);
    std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
    throw std::bad_alloc();
}

// Removed when the program ends, so runs never share or leave files behind.
struct DataDir {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vantorel-bench-" + std::to_string(::getpid()));
    DataDir() { std::filesystem::create_directories(path); }
    ~DataDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace bench {

rt::EngineConfig Config() {
    static DataDir dir;
    rt::EngineConfig c;
    c.assets_root = VANTOREL_ASSETS_DIR;
    c.data_dir = dir.path;
    return c;
}

std::filesystem::path FreshDataDir(const std::string& name) {
    const std::filesystem::path dir = Config().data_dir / name;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    return dir;
}

std::uint64_t Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

void ReportAllocations(benchmark::State& state, std::uint64_t since) {
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations() - since),
                                                  benchmark::Counter::kAvgIterations);
}

}  // namespace bench
