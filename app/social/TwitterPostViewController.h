#pragma once
// The tweet composer, opened with its first text.
// A stand-in until that screen is built: its title and the text it is given.
#include <memory>
#include <string>

#include "core/ui/UVBaseViewController.h"
#include "foundation/Bundle.h"

class TwitterPostViewController final : public UVBaseViewController {
public:
    TwitterPostViewController() { setTitle(kit::Bundle::main().localizedString("Twitter")); }
    static std::shared_ptr<TwitterPostViewController> create() { return std::make_shared<TwitterPostViewController>(); }

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

private:
    std::string text_;
};
