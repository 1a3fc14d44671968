// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/classfiles.h"

#include <QCoreApplication>

#include <algorithm>
#include <fstream>
#include <system_error>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Ends in exactly one call: AddRunText with the bytes, or AddUnreadable with a translated reason.
// The checks run in order: existence, kind, size, open, read.
void AddRunFile(ClassResults &results, const fs::path &path)
{
    const std::string source = path.string();
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status))
        return AddUnreadable(results, source, QCoreApplication::translate("ClassResults", "The file cannot be found.").toStdString());
    if (!fs::is_regular_file(status))
        return AddUnreadable(results, source, QCoreApplication::translate("ClassResults", "This is not a file.").toStdString());
    // When the size cannot be learned, error is set and this check is skipped. The capped read
    // below still bounds what is taken.
    const std::uintmax_t size = fs::file_size(path, error);
    if (!error && size > RunFileSizeLimit)
        return AddUnreadable(results, source, QCoreApplication::translate("ClassResults", "The file is larger than a run file can be.").toStdString());
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return AddUnreadable(results, source, QCoreApplication::translate("ClassResults", "The file cannot be opened.").toStdString());
    // Never more than the limit and one byte, whatever the file has grown to meanwhile.
    std::string bytes(RunFileSizeLimit + 1, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Only bad() counts as failure: a file shorter than the buffer ends the read with eof and fail
    // set, which is the usual case.
    if (file.bad())
        return AddUnreadable(results, source, QCoreApplication::translate("ClassResults", "The file cannot be read.").toStdString());
    // gcount is the number of bytes actually read. A file that grew past the limit yields
    // RunFileSizeLimit + 1 bytes here.
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    AddRunText(results, source, bytes);
}

} // namespace

void AddRunPath(ClassResults &results, const fs::path &path, const std::atomic<bool> *cancel)
{
    std::error_code error;
    // If the kind cannot be learned, the path is handled as a file, and AddRunFile reports it.
    if (!fs::is_directory(path, error))
        return AddRunFile(results, path);
    std::vector<fs::path> files;
    for (fs::directory_iterator entry(path, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code typeError;
        // When an entry's kind cannot be learned, is_directory returns false, so the entry is kept
        // and AddRunFile reports it.
        if (!entry->is_directory(typeError))
            files.push_back(entry->path());
    }
    // An error while listing drops the files gathered so far, and the folder becomes a single
    // refused entry.
    if (error)
        return AddUnreadable(results, path.string(), QCoreApplication::translate("ClassResults", "The folder cannot be read.").toStdString());
    // All entries share one folder, so path order is name order, which makes the results
    // independent of listing order.
    std::sort(files.begin(), files.end());
    for (const fs::path &file : files) {
        if (cancel && cancel->load())
            return;
        AddRunFile(results, file);
    }
}

void SolveFields(ClassResults &results, const SolveFieldsOptions &options)
{
    const std::vector<FieldStanding *> open = OpenFields(results);
    std::atomic<std::size_t> next = 0;
    const auto work = [&]() {
        // The shared atomic counter hands each index to exactly one thread. A thread stops once
        // the index it draws is past the end.
        for (std::size_t i = next++; i < open.size(); i = next++) {
            // Cancel is checked before each field. A field already being solved runs to its end.
            if (options.solve.cancel && options.solve.cancel->load())
                return;
            SolveField(*open[i], options.solve);
        }
    };
    unsigned threads = options.threads != 0 ? options.threads : std::max(1u, std::thread::hardware_concurrency());
    // No more threads than open fields. With none open, threads is 0, no worker starts, and the
    // call below returns at once.
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, open.size()));
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < threads; ++t)
        workers.emplace_back(work);
    // The calling thread is one of the threads, so only threads - 1 workers were started.
    work();
    for (std::thread &worker : workers)
        worker.join();
}
