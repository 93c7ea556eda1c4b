/*
 * Plays a range of seeds by starting this same program again for each of them and gathering what
 * the children wrote. `Run` strips its own command line down to the shared arguments and makes a
 * work folder, `RunSeeds` keeps a pool of children going through `Start` and `wait`, and `Run`
 * then joins the results files in seed order. A child's file names come from its seed, so children
 * running side by side do not write over each other. The exit codes noted on the way decide what
 * is reported and whether the work folder stays.
 */
#include "app/campaign/Sweep.h"

#include "app/autoplay/ResultsFile.h"
#include "platform/storage/File.h"
#include "platform/storage/OpenedFile.h"

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Options the sweep sets per child rather than passing on.
bool SetPerChild(const std::string& arg, bool& takesValue) {
    // Matches the whole name or the name with "=", so "--seeds" is not mistaken for "--seed".
    // `takesValue` says whether the value is the next argument, and is set only when the result is
    // true.
    for (const char* name : {"--seeds", "--jobs", "--results-json", "--data-dir", "--seed"}) {
        const std::string n = name;
        if (arg == n) {
            takesValue = true;
            return true;
        }
        if (arg.rfind(n + "=", 0) == 0) {
            takesValue = false;
            return true;
        }
    }
    return false;
}

// Example: `racer --autoplay --seeds 0-3 --jobs=2 --headless` leaves `--autoplay --headless`;
// "0-3" goes with its option, while "--jobs=2" is a single argument.
std::vector<std::string> SharedArguments(int argc, const char* const* argv) {
    std::vector<std::string> out;
    for (int i = 1; i < argc; ++i) {
        bool takesValue = false;
        if (SetPerChild(argv[i], takesValue)) {
            if (takesValue) ++i;
            continue;
        }
        out.emplace_back(argv[i]);
    }
    return out;
}

using SeedRun = Sweep::SeedRun;

// Returns the child's process id, or a negative number when the fork failed.
pid_t Start(const std::vector<std::string>& shared, const SeedRun& run) {
    std::vector<std::string> args{"racer"};
    args.insert(args.end(), shared.begin(), shared.end());
    for (const std::string& a : {std::string("--seed"), std::to_string(run.seed), std::string("--data-dir"),
                                 run.dataDir.string(), std::string("--results-json"), run.results.string()})
        args.push_back(a);
    // `raw` points into the strings of `args`, so nothing may be added to `args` from here on.
    std::vector<char*> raw;
    for (std::string& a : args) raw.push_back(a.data());
    raw.push_back(nullptr);
    // Opened before the fork: the child only redirects and runs.
    const OpenedFile log = OpenedFile::Open(run.log.string(), OpenedFile::Access::Replace);
    // Not fatal: the child then runs with the output streams of this process.
    if (!log) std::fprintf(stderr, "racer: cannot write %s: %s\n", run.log.c_str(), log.reason().c_str());
    const pid_t pid = fork();
    if (pid == 0) {
        if (log) {
            dup2(log.descriptor(), STDOUT_FILENO);
            dup2(log.descriptor(), STDERR_FILENO);
        }
        // The running executable itself, wherever it lies and whatever name it was started by.
        execv("/proc/self/exe", raw.data());
        // Reached only when execv failed. `_exit` skips the exit handlers and buffered output
        // copied from the parent, and 127 reaches `RunSeeds` as the seed's exit code.
        _exit(127);
    }
    return pid;
}

void ShowProgress(size_t done, size_t total) {
    constexpr int kWidth = 30;
    // Rounded down: 1 of 4 seeds gives 30 * 1 / 4 = 7 marks and 23 dashes. `total` must not be 0.
    const int filled = static_cast<int>(kWidth * done / total);
    std::fprintf(stderr, "\rsweep [%s%s] %zu/%zu seeds", std::string(static_cast<size_t>(filled), '#').c_str(),
                 std::string(static_cast<size_t>(kWidth - filled), '-').c_str(), done, total);
    if (done == total) std::fputc('\n', stderr);
    std::fflush(stderr);
}

}  // namespace

std::vector<Sweep::SeedRun> Sweep::RunSeeds(const std::vector<std::string>& shared, uint64_t first, uint64_t last,
                                            int jobs, const fs::path& work) {
    if (jobs <= 0) jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<SeedRun> runs;
    // The end is tested inside the loop because `seed <= last` would hold for ever if `last` were
    // the largest 64-bit number. Needs first <= last.
    for (uint64_t seed = first;; ++seed) {
        const std::string name = "seed-" + std::to_string(seed);
        // `exitCode` keeps its -1 here, so a seed that is never started counts as failed.
        runs.push_back({seed, work / name, work / (name + ".json"), work / (name + ".log")});
        if (seed == last) break;
    }

    const bool terminal = isatty(STDERR_FILENO);
    // Process id to index in `runs`: children end in any order, yet their exit codes land in seed
    // order.
    std::map<pid_t, size_t> running;
    size_t next = 0, finished = 0;
    if (terminal) ShowProgress(0, runs.size());
    while (finished < runs.size()) {
        while (next < runs.size() && running.size() < static_cast<size_t>(jobs)) {
            const pid_t pid = Start(shared, runs[next]);
            // A failed fork is tried again after the next child ends. With no child left to wait
            // for, `wait` fails and the loop stops.
            if (pid < 0) break;
            running[pid] = next++;
        }
        int status = 0;
        const pid_t pid = wait(&status);
        if (pid < 0) break;
        const auto it = running.find(pid);
        if (it == running.end()) continue;
        runs[it->second].exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        running.erase(it);
        ++finished;
        if (terminal) ShowProgress(finished, runs.size());
    }
    return runs;
}

int Sweep::Run(int argc, const char* const* argv, const LaunchOptions& options) {
    // `options.seeds` must be set before this is called.
    const auto [first, last] = *options.seeds;
    const int jobs = options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string pattern = (fs::temp_directory_path() / "racer-sweep-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` then holds the folder's real name.
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "racer: --seeds: cannot make a work folder in %s\n", fs::temp_directory_path().c_str());
        return 1;
    }
    const fs::path work = pattern;
    const auto start = std::chrono::steady_clock::now();
    const std::vector<SeedRun> runs = RunSeeds(SharedArguments(argc, argv), first, last, jobs, work);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    nlohmann::json merged = nlohmann::json::array();
    int failed = 0;
    for (const SeedRun& run : runs) {
        const std::optional<nlohmann::json> races = ResultsFile::Read(run.results.string());
        // Races that a failed seed managed to write are merged too.
        if (races)
            for (const nlohmann::json& race : *races) merged.push_back(race);
        if (run.exitCode != 0 || !races) {
            ++failed;
            std::printf("sweep: seed %llu %s (exit code %d); its output is in %s\n",
                        static_cast<unsigned long long>(run.seed), races ? "stopped short" : "wrote no results",
                        run.exitCode, run.log.c_str());
        }
    }
    std::printf("sweep: %zu seeds (%llu-%llu) in %d jobs, %.2f s, %zu races, %d failed\n", runs.size(),
                static_cast<unsigned long long>(first), static_cast<unsigned long long>(last), jobs, seconds,
                merged.size(), failed);
    if (!options.resultsJson.empty()) {
        if (!File::WriteAllText(options.resultsJson, merged.dump(1) + "\n")) {
            std::fprintf(stderr, "racer: --results-json %s: cannot write the file\n", options.resultsJson.c_str());
            // Counts as a failure even when every seed went well, so the exit code is 1 and the
            // work folder with the seeds' own results is kept.
            failed = std::max(failed, 1);
        }
    } else {
        std::printf("%s\n", merged.dump(1).c_str());
    }
    // Logs of failed seeds stay for a look; a clean sweep leaves nothing behind.
    if (failed == 0) fs::remove_all(work);
    return failed == 0 ? 0 : 1;
}
