/*
 * Checks name, then gender, then country, so an empty name's message wins over the others.
 */
#include "core/ProfileFormCheck.h"

const char* profileFormProblem(const std::string& name, const std::string& gender, const std::string& country) {
    if (name.empty()) return "Please enter your user name.";
    if (gender.empty()) return "Please indicate your gender.";
    if (country.empty()) return "Please indicate your country of residence.";
    return nullptr;
}
