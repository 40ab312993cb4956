// Start-up until the window is shown, of several Windows programs side by side:
//   startup_probe RUNS PROGRAM...
// Each run starts every program in turn (the order turning round from run to run),
// times it from CreateProcess until its captioned top-level window is visible, and
// closes it with WM_CLOSE before the next starts. Prints the median, the quartiles
// and the mean of each, and each median against the first program's.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ProbeProcess.h"

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) probe::fail(L"usage: startup_probe RUNS PROGRAM...");
    const int runs = _wtoi(argv[1]);
    const std::vector<std::wstring> programs(argv + 2, argv + argc);
    std::vector<std::vector<double>> times(programs.size());
    for (int run = 0; run < runs; ++run) {
        for (size_t turn = 0; turn < programs.size(); ++turn) {
            const size_t which = (turn + size_t(run)) % programs.size();
            const double start = probe::now();
            probe::Program program(programs[which]);
            program.waitForShownWindow();
            times[which].push_back(probe::now() - start);
            if (program.close() != 0) probe::fail(programs[which] + L" did not end with 0");
        }
    }
    const double yardstick = probe::quantile(times[0], 0.5);
    for (size_t i = 0; i < programs.size(); ++i) {
        double sum = 0;
        for (double t : times[i]) sum += t;
        const double median = probe::quantile(times[i], 0.5);
        std::wprintf(
            L"%-24ls median %7.1f ms  quartiles %7.1f %7.1f ms  mean %7.1f ms  ratio %.2fx\n",
            programs[i].substr(programs[i].find_last_of(L"\\/") + 1).c_str(), median * 1e3,
            probe::quantile(times[i], 0.25) * 1e3, probe::quantile(times[i], 0.75) * 1e3,
            sum / double(times[i].size()) * 1e3, median / yardstick);
    }
    return 0;
}
