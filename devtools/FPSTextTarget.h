#pragma once
// Where ShowFPS writes its line: a text that keeps what it was given. A UI text element takes
// it over by deriving and forwarding SetText.
#include <string>

class FPSTextTarget {
public:
    virtual ~FPSTextTarget() = default;
    virtual void SetText(const std::string& value) { text = value; }
    std::string text;
};
