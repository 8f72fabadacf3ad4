#pragma once
// The checks of the profile forms (the sign-up's last step and the profile editor), in order: the
// message of the first that fails, or nullptr when name, gender and country are all given.
#include <string>

const char* profileFormProblem(const std::string& name, const std::string& gender, const std::string& country);
