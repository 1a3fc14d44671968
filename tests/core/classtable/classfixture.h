// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small class on two fields, as files in a folder and result codes pasted with
// surrounding text: plain runs, a copy, a hand-edited file, an unfinished run, a tie, a
// binary file and a mistyped code.
#include "tests/core/classtable/playedrun.h"

#include "core/resultcode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

// Two field seeds; each run in the class falls on one of them.
constexpr uint32_t FieldA = 1111;
constexpr uint32_t FieldB = 2222;

class ClassFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder is named after gtest's random seed and the test name, so separate tests and
        // repeated runs do not share it; any leftover is removed first.
        m_folder = std::filesystem::temp_directory_path()
            / ("flitta-class-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-"
               + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);

        // Strides 7, 11 and 13 give Ana, Ben and Cleo different routes on field A.
        save("ana.txt", "Ana", PlayRun(FieldA, SomeRoute(FieldA, 15, 7)));
        const PlayedRun ben = PlayRun(FieldA, SomeRoute(FieldA, 15, 11));
        save("ben.txt", "Ben", ben);
        // The same run under the same player, saved a second time, so the later file reads as a
        // duplicate.
        save("ben-again.txt", "Ben", ben);
        const PlayedRun cleo = PlayRun(FieldA, SomeRoute(FieldA, 15, 13));
        std::string cleoText = ComposeRunFile(header("Cleo", cleo), cleo.logText);
        const std::string total = "Total Reward:\t" + WholeText(cleo.totalReward);
        // Cleo's total reward is raised by 20 over what her visits add up to. If the line were
        // missing, find would give npos, replace would throw and SetUp would fail.
        cleoText.replace(cleoText.find(total), total.size(), "Total Reward:\t" + std::to_string(static_cast<int>(cleo.totalReward) + 20));
        write("cleo.txt", cleoText);
        // Only 5 of the 15 visits a run needs, so the run is unfinished.
        save("dan.txt", "Dan", PlayRun(FieldA, SomeRoute(FieldA, 5, 3)));
        const PlayedRun eva = PlayRun(FieldB, SomeRoute(FieldB, 15, 7));
        save("eva.txt", "Eva", eva);
        // The length is passed because the bytes contain zeros, where a C-string constructor would
        // stop.
        write("notes.bin", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11));

        const PlayedRun finn = PlayRun(FieldB, SomeRoute(FieldB, 15, 5));
        // The fourth character is always changed to a different symbol, so the code's check symbol
        // no longer matches.
        std::string typo = EncodeResultCode(FieldA, SomeRoute(FieldA, 15, 17));
        typo[3] = typo[3] == 'Z' ? 'Y' : 'Z';
        m_codes = "Results of class 7b\r\n\r\nFinn: " + EncodeResultCode(FieldB, finn.flowers) + ", handed in late\r\n"
            + EncodeResultCode(FieldB, eva.flowers) + "\r\n" + typo + "\r\n";
    }

    void TearDown() override
    {
        std::filesystem::remove_all(m_folder);
    }

    static RunFileHeader header(const std::string &player, const PlayedRun &run)
    {
        RunFileHeader h;
        h.seed = run.seed;
        h.player = player;
        // A fixed save time and version keep the composed files the same on every run.
        h.saved = "2026-12-15T10:00:00";
        h.version = "1.4.2";
        h.flowers = run.flowers;
        return h;
    }

    void save(const std::string &name, const std::string &player, const PlayedRun &run)
    {
        write(name, ComposeRunFile(header(player, run), run.logText));
    }

    void write(const std::string &name, const std::string &bytes)
    {
        // Binary mode, so the CRLF endings and raw bytes reach the file unchanged on every
        // platform.
        std::ofstream(m_folder / name, std::ios::binary) << bytes;
    }

    // The text with the fixture's folder written as DIR, so it compares across machines.
    std::string withoutFolder(std::string text) const
    {
        const std::string folder = m_folder.string();
        // The search resumes at the replacement, which now starts with DIR, so the text already
        // rewritten is not searched again.
        for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
            text.replace(at, folder.size(), "DIR");
        return text;
    }

    std::filesystem::path m_folder;
    std::string m_codes;
};
