// The settings dialog's template open (the template check and every value
// it reads, from the cached text; the file is read into the cache outside
// the timing, as its cost is the file system's and the allocator's) on two
// 10 MB templates, side by side:
// - line_ends: ten million LF line ends before a saved template's sections;
// - long_lines: lines of 100 characters, as many bytes, before the same
//   sections.
// The time of an open should grow with the file's size alone, so the two
// cost about the same.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "settings/registry.h"
#include "settings/registry_memory.h"
#include "settings/template_file.h"
#include "settings/whole_set_transfer.h"
#include "support/fake_working_copy.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPadding = 10'000'000;

enum Padding { kLineEnds, kLongLines };

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A saved template of the factory dialog's settings with padding in front.
fs::path PaddedTemplate(Padding padding) {
  const fs::path dir = fs::temp_directory_path() / "qz_template_open_bench";
  fs::create_directories(dir);
  const fs::path saved = dir / "saved.lig";
  qz::test::FakeDialog source;
  qz::TemplatePath = saved.string();
  qz::CyclePropsArraysToTemp(source);
  qz::TemplatePath.clear();

  std::string text;
  text.reserve(kPadding + 64 * 1024);
  if (padding == kLineEnds) {
    text.assign(kPadding, '\n');
  } else {
    const std::string line = std::string(100, 'x') + "\r\n";
    while (text.size() + line.size() <= kPadding) text += line;
  }
  text += ReadAll(saved);
  fs::remove(saved);
  const fs::path path = dir / (padding == kLineEnds ? "line_ends.lig" : "long_lines.lig");
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  return path;
}

void BM_TemplateOpen(benchmark::State& state, Padding padding) {
  qz::MemoryRegistry reg;
  qz::ScopedRegistryBackend use{reg};
  const fs::path path = PaddedTemplate(padding);
  qz::TemplatePath = path.string();
  for (auto _ : state) {
    state.PauseTiming();
    qz::test::FakeDialog opened;
    const bool cached = qz::TemplateCanBeRead("");
    state.ResumeTiming();
    const qz::TemplateCheck check = qz::CyclePropsTempToArrays(opened);
    benchmark::DoNotOptimize(opened);
    if (!cached || check != qz::TemplateCheck::Template) {
      state.SkipWithError("the padded template did not open");
      break;
    }
  }
  qz::TemplatePath.clear();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fs::file_size(path)));
  std::remove(path.string().c_str());
}
BENCHMARK_CAPTURE(BM_TemplateOpen, line_ends, kLineEnds)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TemplateOpen, long_lines, kLongLines)->Unit(benchmark::kMillisecond);

}  // namespace
