// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// One input of a fuzz target's seed corpus, by its file name.
struct CorpusSeed
{
    std::string name;
    std::string bytes;
};

// Every file of the target's corpus folder (FLITTA_FUZZ_CORPUS/<target>).
inline std::vector<CorpusSeed> CorpusOf(const std::string &target)
{
    namespace fs = std::filesystem;
    std::vector<CorpusSeed> seeds;
    for (const fs::directory_entry &entry : fs::directory_iterator(fs::path(FLITTA_FUZZ_CORPUS) / target)) {
        std::ifstream file(entry.path(), std::ios::binary);
        seeds.push_back({entry.path().filename().string(),
                         std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>())});
    }
    return seeds;
}
