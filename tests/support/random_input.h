// Random keys and clicks for the driver, the same for the same seed:
//
//     RandomInput input(7, kEditorKeys);
//     journey.run(input.steps(400));
//
// A quarter of the steps are clicks of any button anywhere on the screen; the rest are keys of the list.
#pragma once

#include <initializer_list>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

class RandomInput {
public:
    RandomInput(unsigned seed, std::span<const std::string_view> keys) : random_(seed), keys_(keys) {}

    // One step: "key F2" or "click right 310 77".
    std::string step();
    // That many steps, a line each.
    std::string steps(int count);

private:
    std::mt19937 random_;
    std::span<const std::string_view> keys_;
};

// Every key that a program may be given, except those that end it, to which `keys_without` is an aid:
// the keys of the list leaving out the ones named.
std::span<const std::string_view> every_key();
std::vector<std::string_view> keys_without(std::span<const std::string_view> keys,
                                           std::initializer_list<std::string_view> left_out);

}  // namespace kestrel
