// A form's controls by name. A dialog names its controls by an enum class that lists them in their order in
// the form, the order in which Tab walks them, and ends with Count. It builds the form's vector by those
// names and finds each control by its name, so that no list has to be kept in step with the enum by hand:
//
//     enum class WavControl { Okay, Cancel, Name, Count };
//     form.controls = ui_controls_by_name<WavControl>({{WavControl::Name, ui_text_field("File", name, 12)},
//                                                      {WavControl::Okay, ui_button("Okay", 'O')},
//                                                      {WavControl::Cancel, ui_button("Cancel", 'C')}});
//     if (ui_form_run_dialog(form) == index_of(WavControl::Okay))
//         name = form.controls[index_of(WavControl::Name)].text();
#pragma once

#include <concepts>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "ui/forms/control.h"

namespace kestrel {

template <typename Name>
concept ControlName = std::is_enum_v<Name> && requires {
    Name::Count;
};

// The control's place in its form.
template <ControlName Name>
constexpr int index_of(Name name) {
    return static_cast<int>(name);
}

// The control at that place, for a switch over what a form's run chose. kNoControl names none of them.
template <ControlName Name>
constexpr Name ui_control_name(int index) {
    return static_cast<Name>(index);
}

// The name `count` places after `first`, for a run of like controls such as one for each source.
template <ControlName Name>
constexpr Name ui_name_after(Name first, int count) {
    return static_cast<Name>(index_of(first) + count);
}

// A name with its control, in any order.
template <ControlName Name>
using NamedControl = std::pair<Name, ControlRecord>;

// The form's controls, each in the place that its name gives, up to `end` (Count, or the first name that a
// variant of the form leaves out). A name given twice keeps its last control; a name left out stays an empty
// control that cannot be chosen, so a form that forgets one shows a gap instead of moving the rest.
template <ControlName Name>
std::vector<ControlRecord> ui_controls_by_name(std::vector<NamedControl<Name>> named,
                                               Name end = Name::Count) {
    std::vector<ControlRecord> controls(static_cast<std::size_t>(index_of(end)),
                                        ui_hidden_control({}).without(kControlEnabled));
    for (auto& [name, control] : named) {
        const int index = index_of(name);
        if (index >= 0 && index < index_of(end))
            controls[static_cast<std::size_t>(index)] = std::move(control);
    }
    return controls;
}

}  // namespace kestrel
