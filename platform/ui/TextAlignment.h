#pragma once
// How a text lies across its box.

namespace kit {

enum class TextAlignment { Left, Center, Right };

}  // namespace kit
