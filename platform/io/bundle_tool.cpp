// Makes a content bundle: playroom_bundle --out FILE [--scene NAME]... [--base DIR] FILE...
// Each file is stored under its path relative to --base (or its own name without --base).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/files.h"
#include "platform/io/bundle.h"

// Exits with 2 for a wrong command line, 1 when an input cannot be read or the archive cannot be
// written, and 0 on success. Every input is read into memory before writeBundle runs, so one
// unreadable file stops the run before the output is touched.
int main(int argc, char** argv) {
  std::string out, base;
  std::vector<std::string> scenes, inputs;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option given as the last argument has no value, so it fails this test and ends in the
    // unknown-option branch.
    if ((a == "--out" || a == "--scene" || a == "--base") && i + 1 < argc) {
      std::string v = argv[++i];
      if (a == "--out") out = v;
      else if (a == "--scene") scenes.push_back(v);
      else base = v;
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "playroom_bundle: unknown option %s\n", a.c_str());
      return 2;
    } else {
      inputs.push_back(a);
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: playroom_bundle --out FILE [--scene NAME]... [--base DIR] FILE...\n");
    return 2;
  }
  std::vector<pf::BundleFile> files;
  for (const auto& in : inputs) {
    auto bytes = pf::fs::readFile(in);
    if (!bytes) {
      std::fprintf(stderr, "playroom_bundle: cannot read %s\n", in.c_str());
      return 1;
    }
    namespace stdfs = std::filesystem;
    // With base "assets", "assets/S/a.txt" is stored as "S/a.txt"; with no base it is "a.txt". The
    // comparison uses the text alone, so when only one of input and base is absolute the result is
    // empty.
    std::string path = base.empty() ? stdfs::path(in).filename().string()
                                    : stdfs::path(in).lexically_relative(base).generic_string();
    files.push_back({path, std::move(*bytes)});
  }
  std::string error;
  if (!pf::writeBundle(out, scenes, files, &error)) {
    std::fprintf(stderr, "playroom_bundle: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
