#pragma once

#include "engine/ui/FontLibrary.h"

#include <gtest/gtest.h>

// The game's default fonts, loaded once per test executable (the CJK collection is large).
// They come from the system packages fonts-dejavu-core and fonts-wqy-microhei.
inline engine::FontLibrary& systemFonts() {
    static engine::FontLibrary* library = [] {
        auto* fonts = new engine::FontLibrary();
        fonts->setSearchPaths({"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/wqy"});
        fonts->loadDefaults();
        return fonts;
    }();
    return *library;
}

inline const engine::Font& systemFont(const char* name) {
    const engine::Font* font = systemFonts().font(name);
    if (!font) {
        ADD_FAILURE() << "font " << name << " is not defined";
        static const engine::Font empty("empty", {});
        return empty;
    }
    return *font;
}
