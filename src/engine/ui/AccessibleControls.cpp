// SPDX-License-Identifier: GPL-3.0-or-later
// The scene's controls as a screen reader hears them: roles, names from the shown words, values.
#include "engine/ui/AccessibleControls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SwitchSlider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Words, not a lone glyph: a chevron or a gear says nothing when read out.
bool saysSomething(const std::string& s) {
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        // Any non-ASCII letter counts; symbols beyond ASCII are what icon buttons show, so only
        // lead bytes of the two-byte range (Latin, Greek, Cyrillic letters) and of CJK count.
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) return true;
        if ((u >= 0xC3 && u <= 0xD4) || (u >= 0xE3 && u <= 0xE9)) return true;
    }
    return false;
}

std::vector<std::string> splitWords(const std::string& s) {
    std::vector<std::string> parts;
    std::string part;
    for (const char c : s) {
        if (c == ' ' || c == '\n' || c == '\t') {
            if (!part.empty()) parts.push_back(std::move(part));
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(std::move(part));
    return parts;
}

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \n\t");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \n\t");
    return s.substr(b, e - b + 1);
}

void append(std::string& out, const std::string& words) {
    const std::string t = trimmed(words);
    if (t.empty()) return;
    if (!out.empty()) out += ' ';
    out += t;
}

// The shown words in and under the object, in child order, leaving out a field's own text and
// the glyphs that say nothing read out (a chevron beside a button's word, a Morse pattern).
void collectWords(const SceneObject& o, const InputField* field, std::string& out) {
    if (!o.activeSelf()) return;
    for (const Component* c : o.components()) {
        const auto* t = dynamic_cast<const Text*>(c);
        if (!t || !t->enabled()) continue;
        if (field && (t == field->textComponent() || t == field->placeholder())) continue;
        std::string words;
        for (const std::string& part : splitWords(t->text()))
            if (saysSomething(part)) append(words, part);
        append(out, words);
    }
    for (const SceneObject* child : o.children()) collectWords(*child, field, out);
}

// A label beside the control: an object under the same parent, or under the parent's parent (a
// switch sits inside its pill), named after it ("speed" or "speedSlider": "speedTitle").
std::string besideWords(const SceneObject& o, const char* suffix) {
    std::string base = o.name();
    for (const std::string kind : {"Slider", "Toggle", "Switch", "Button", "Field"})
        if (base.size() > kind.size() && base.compare(base.size() - kind.size(), kind.size(), kind) == 0) {
            base.resize(base.size() - kind.size());
            break;
        }
    const auto named = [&](const std::string& n) { return n == o.name() + suffix || n == base + suffix; };
    const SceneObject* p = o.parent();
    for (int level = 0; p && level < 2; ++level, p = p->parent())
        for (const SceneObject* sibling : p->children())
            if (sibling != &o && named(sibling->name()) && sibling->activeInHierarchy()) {
                std::string words;
                collectWords(*sibling, nullptr, words);
                if (!words.empty()) return words;
            }
    return {};
}

std::string nameOf(Selectable& s) {
    if (!s.accessibleName().empty()) return s.accessibleName();
    InputField* field = s.textField();
    std::string words;
    collectWords(s.object(), field, words);
    if (!words.empty()) return words;
    for (const char* suffix : {"Title", "Label"}) {
        std::string beside = besideWords(s.object(), suffix);
        if (!beside.empty()) return beside;
    }
    if (field && field->placeholder()) return trimmed(field->placeholder()->text());
    return {};
}

std::string number(float v, bool whole) {
    char buffer[32];
    if (whole) std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(std::lround(v)));
    else std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(v));
    std::string s = buffer;
    if (!whole) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s;
}

Rect screenBox(const SceneObject& o, const Scene& scene, Viewport viewport) {
    const Affine2 toScreen = scene.camera().worldToScreenTransform(viewport) * o.localToWorld();
    const Rect r = o.localRect();
    const Vec2 a = toScreen.apply({r.x, r.y}), b = toScreen.apply({r.x + r.w, r.y + r.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

AccessibleControls::Control describe(Selectable& s, const Scene& scene, Viewport viewport) {
    AccessibleControls::Control c;
    c.name = nameOf(s);
    c.enabled = s.interactable();
    c.bounds = screenBox(s.object(), scene, viewport);
    if (auto* sw = dynamic_cast<SwitchSlider*>(&s)) {
        c.role = AccessibleControls::Role::Switch;
        c.checked = sw->isOn();
    } else if (auto* slider = dynamic_cast<Slider*>(&s)) {
        c.role = AccessibleControls::Role::Slider;
        c.min = slider->minValue();
        c.max = slider->maxValue();
        c.step = slider->wholeNumbers() ? 1.0f : 0.0f;
        c.number = slider->value();
        // The figure the screen shows beside it says it best (with its unit); else the number.
        c.value = besideWords(s.object(), "Value");
        if (c.value.empty()) c.value = number(slider->value(), slider->wholeNumbers());
    } else if (auto* toggle = dynamic_cast<Toggle*>(&s)) {
        c.role = AccessibleControls::Role::Checkbox;
        c.checked = toggle->isOn();
    } else if (InputField* field = s.textField()) {
        c.role = AccessibleControls::Role::TextField;
        c.value = field->text();
    } else if (const auto* inner = s.object().getComponentInChildren<Toggle>()) {
        // A row that carries its own switch and flips it when pressed reads as that switch.
        c.role = AccessibleControls::Role::Checkbox;
        c.checked = inner->isOn();
    }
    return c;
}

}  // namespace

const char* AccessibleControls::roleName(Role r) {
    switch (r) {
        case Role::Button: return "button";
        case Role::Checkbox: return "checkbox";
        case Role::Switch: return "switch";
        case Role::Slider: return "slider";
        case Role::TextField: return "textbox";
    }
    return "button";
}

bool AccessibleControls::refresh(Scene& scene, Viewport viewport, const UiSystem& ui) {
    if (&scene != scene_) {
        scene_ = &scene;
        ids_.clear();
    }
    std::vector<Selectable*> found = FocusRing::stops(scene, viewport, true);
    std::vector<Control> now;
    now.reserve(found.size());
    for (Selectable* s : found) {
        auto [at, fresh] = ids_.try_emplace(s, nextId_);
        if (fresh) ++nextId_;
        Control c = describe(*s, scene, viewport);
        c.id = at->second;
        now.push_back(std::move(c));
    }
    const auto focusedAt = std::find(found.begin(), found.end(), ui.keyboardFocus());
    const int focused = focusedAt == found.end() ? 0 : now[static_cast<std::size_t>(focusedAt - found.begin())].id;
    const bool changed = now != controls_ || focused != focused_;
    bool moved = changed;
    for (std::size_t i = 0; !moved && i < now.size(); ++i) moved = !(now[i].bounds == controls_[i].bounds);
    controls_ = std::move(now);
    widgets_ = std::move(found);
    focused_ = focused;
    if (changed) ++version_;
    if (moved) ++placement_;
    return changed;
}

Selectable* AccessibleControls::widget(int id) const {
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (controls_[i].id == id) return widgets_[i];
    return nullptr;
}

}  // namespace engine
