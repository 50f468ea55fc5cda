#pragma once
// Display delegates: how a parameter's real value is shown as text and read
// back from text.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <type_traits>

#include "aaxlayer/AAX.h"

template <typename T>
class AAX_IDisplayDelegate {
public:
    virtual ~AAX_IDisplayDelegate() = default;
    // A new copy owned by the caller; null when memory runs out.
    virtual AAX_IDisplayDelegate* Clone() const = 0;
    // False when the value has no text.
    virtual bool ValueToString(T value, AAX_CString* text) const = 0;
    // As above, cut to at most maxChars characters (none when maxChars < 1).
    bool ValueToString(T value, std::int32_t maxChars, AAX_CString* text) const {
        if (!ValueToString(value, text))
            return false;
        text->resize(std::min<std::size_t>(text->size(), maxChars > 0 ? static_cast<std::size_t>(maxChars) : 0));
        return true;
    }
    // False when the text names no value.
    virtual bool StringToValue(const AAX_CString& text, T* value) const = 0;
};

template <typename T>
class AAX_CBinaryDisplayDelegate final : public AAX_IDisplayDelegate<T> {
public:
    AAX_CBinaryDisplayDelegate(const char* falseText, const char* trueText) : false_(falseText), true_(trueText) {}
    AAX_CBinaryDisplayDelegate* Clone() const override { return new (std::nothrow) AAX_CBinaryDisplayDelegate(*this); }
    bool ValueToString(T value, AAX_CString* text) const override {
        *text = value != T{} ? true_ : false_;
        return true;
    }
    bool StringToValue(const AAX_CString& text, T* value) const override {
        if (text != true_ && text != false_)
            return false;
        *value = static_cast<T>(text == true_);
        return true;
    }

private:
    AAX_CString false_;
    AAX_CString true_;
};

// The value with Precision decimals, then Spacing spaces.
template <typename T, int Precision = 2, int Spacing = 0>
class AAX_CNumberDisplayDelegate final : public AAX_IDisplayDelegate<T> {
public:
    AAX_CNumberDisplayDelegate* Clone() const override { return new (std::nothrow) AAX_CNumberDisplayDelegate(*this); }
    bool ValueToString(T value, AAX_CString* text) const override {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*f", Precision, static_cast<double>(value));
        *text = buffer;
        text->append(static_cast<std::size_t>(Spacing), ' ');
        return true;
    }
    bool StringToValue(const AAX_CString& text, T* value) const override {
        const char* begin = text.c_str();
        char* end = nullptr;
        const double number = std::strtod(begin, &end);
        if (end == begin)
            return false;
        *value = static_cast<T>(number);
        return true;
    }
};

// Texts chosen from a table keyed by value.
template <typename T>
class AAX_CStringDisplayDelegate final : public AAX_IDisplayDelegate<T> {
public:
    explicit AAX_CStringDisplayDelegate(const std::map<T, AAX_CString>& texts) : texts_(texts) {}
    AAX_CStringDisplayDelegate* Clone() const override { return new (std::nothrow) AAX_CStringDisplayDelegate(*this); }
    bool ValueToString(T value, AAX_CString* text) const override {
        const auto found = texts_.find(value);
        if (found == texts_.end())
            return false;
        *text = found->second;
        return true;
    }
    bool StringToValue(const AAX_CString& text, T* value) const override {
        for (const auto& [key, entry] : texts_) {
            if (entry == text) {
                *value = key;
                return true;
            }
        }
        return false;
    }

private:
    std::map<T, AAX_CString> texts_;
};

// Another delegate's text followed by a unit.
template <typename T>
class AAX_CUnitDisplayDelegateDecorator final : public AAX_IDisplayDelegate<T> {
public:
    // Keeps a copy of inner; without memory for it the decorator shows no text.
    AAX_CUnitDisplayDelegateDecorator(const AAX_IDisplayDelegate<T>& inner, const char* unit)
        : inner_(inner.Clone()), unit_(unit) {}
    AAX_CUnitDisplayDelegateDecorator(const AAX_CUnitDisplayDelegateDecorator& other)
        : AAX_IDisplayDelegate<T>(), inner_(other.inner_ != nullptr ? other.inner_->Clone() : nullptr), unit_(other.unit_) {}
    AAX_CUnitDisplayDelegateDecorator& operator=(const AAX_CUnitDisplayDelegateDecorator&) = delete;
    ~AAX_CUnitDisplayDelegateDecorator() override { delete inner_; }
    AAX_CUnitDisplayDelegateDecorator* Clone() const override {
        return new (std::nothrow) AAX_CUnitDisplayDelegateDecorator(*this);
    }
    bool ValueToString(T value, AAX_CString* text) const override {
        if (inner_ == nullptr || !inner_->ValueToString(value, text))
            return false;
        text->append(unit_);
        return true;
    }
    // Reads the text with or without the unit at its end.
    bool StringToValue(const AAX_CString& text, T* value) const override {
        if (inner_ == nullptr)
            return false;
        AAX_CString number = text;
        if (!unit_.empty() && number.size() >= unit_.size() &&
            number.compare(number.size() - unit_.size(), unit_.size(), unit_) == 0)
            number.resize(number.size() - unit_.size());
        return inner_->StringToValue(number, value);
    }

private:
    AAX_IDisplayDelegate<T>* inner_;
    AAX_CString unit_;
};
