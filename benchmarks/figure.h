// A benchmark states each figure that it measured together with its target:
//
//     void edl_load() {
//         ...
//         figure_at_most("Load an EDL of 990 events", median_ms(20, [&] { load(); }), 20, "ms");
//     }
//     KESTREL_BENCHMARK(edl_load);
#pragma once

#include <functional>
#include <string_view>

namespace kestrel {

void figure_at_most(std::string_view what, double measured, double target, std::string_view unit);
void figure_at_least(std::string_view what, double measured, double target, std::string_view unit);

// Counts as a missed target: the measurement could not be made.
void figure_failed(std::string_view what);

// Wall-clock milliseconds of one run of `work`, and the median of several.
double elapsed_ms(const std::function<void()>& work);
double median_ms(int runs, const std::function<void()>& work);

// Registers a function that sets up, measures and states its figures. It is run once.
bool register_benchmark(const char* name, void (*measure)());

}  // namespace kestrel

#define KESTREL_BENCHMARK(function) \
    [[maybe_unused]] const bool function##_registered = ::kestrel::register_benchmark(#function, function)
