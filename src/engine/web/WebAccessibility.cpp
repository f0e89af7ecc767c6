// SPDX-License-Identifier: GPL-3.0-or-later
// The screen-reader layer's engine side: the description handed to web/a11y.js, its requests
// back, and the qx_a11y_* entry points.
#include "engine/web/WebAccessibility.h"

#include <emscripten.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
// The letterbox rule is the desktop window's, shared as a header.
#include "engine/sdl/Letterbox.h"
#include "engine/ui/UiSystem.h"
#include "engine/web/WebHost.h"

namespace engine {
namespace {

EM_JS(void, qxA11yBegin, (double version, int focused, int count), {
    if (window.QuorixA11y) window.QuorixA11y.begin(version, focused, count);
});
EM_JS(void, qxA11yControl,
      (int id, const char* role, const char* name, const char* value, int enabled, int checked, double min, double max,
       double step, double number, double x, double y, double w, double h),
      {
          if (window.QuorixA11y)
              window.QuorixA11y.control({
                  id : id,
                  role : UTF8ToString(role),
                  name : UTF8ToString(name),
                  value : UTF8ToString(value),
                  enabled : !!enabled,
                  checked : !!checked,
                  min : min,
                  max : max,
                  step : step,
                  number : number,
                  x : x,
                  y : y,
                  w : w,
                  h : h
              });
      });
EM_JS(void, qxA11yEnd, (), {
    if (window.QuorixA11y) window.QuorixA11y.end();
});
EM_JS(void, qxAnnounce, (const char* text, int character), {
    if (window.QuorixA11y) window.QuorixA11y.announce(UTF8ToString(text), character);
});

WebAccessibility* g_current = nullptr;

}  // namespace

WebAccessibility::WebAccessibility(Runtime& runtime, UiSystem& ui) : runtime_(runtime), ui_(ui) {
    g_current = this;
    runtime_.announce = [](const std::string& text, bool character) { qxAnnounce(text.c_str(), character ? 1 : 0); };
}

WebAccessibility::~WebAccessibility() {
    if (g_current == this) g_current = nullptr;
    runtime_.announce = {};
}

void WebAccessibility::update(const Letterbox& box) {
    Scene* scene = runtime_.scene();
    if (!scene) return;
    controls_.refresh(*scene, runtime_.viewport(), ui_);
    if (controls_.placement() == sentPlacement_) return;
    sentPlacement_ = controls_.placement();
    qxA11yBegin(static_cast<double>(controls_.version()), controls_.focusedId(),
                static_cast<int>(controls_.controls().size()));
    for (const AccessibleControls::Control& c : controls_.controls()) {
        const Rect r = box.toWindow(c.bounds);
        qxA11yControl(c.id, AccessibleControls::roleName(c.role), c.name.c_str(), c.value.c_str(), c.enabled ? 1 : 0,
                      c.checked ? 1 : 0, c.min, c.max, c.step, c.number, r.x, r.y, r.w, r.h);
    }
    qxA11yEnd();
}

bool WebAccessibility::request(int id, int kind, float value, const std::string& text) {
    Selectable* w = controls_.widget(id);
    if (!w) return false;
    ui_.requestForReader({w, static_cast<UiSystem::ReaderRequest::Kind>(kind), value, text});
    // An empty wheel event runs the frame that serves it, as input does.
    if (WebHost* host = WebHost::current()) host->wheel(0, -1);
    return true;
}

bool WebAccessibility::activate(int id) { return request(id, 0, 0, {}); }
bool WebAccessibility::focus(int id) { return request(id, 1, 0, {}); }
bool WebAccessibility::setValue(int id, float value) { return request(id, 2, value, {}); }
bool WebAccessibility::setText(int id, const std::string& text) { return request(id, 3, 0, text); }

}  // namespace engine

// The page's screen-reader layer's calls; each returns 1 when the control is shown.
extern "C" {

EMSCRIPTEN_KEEPALIVE int qx_a11y_activate(int id) {
    return engine::g_current && engine::g_current->activate(id) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int qx_a11y_focus(int id) { return engine::g_current && engine::g_current->focus(id) ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE int qx_a11y_value(int id, double value) {
    return engine::g_current && engine::g_current->setValue(id, static_cast<float>(value)) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int qx_a11y_text(int id, const char* utf8) {
    return engine::g_current && engine::g_current->setText(id, utf8) ? 1 : 0;
}

}  // extern "C"
