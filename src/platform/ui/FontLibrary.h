#pragma once

class Font;

// The interface's two faces, DejaVu Sans regular and bold, loaded on first use and kept for the
// whole run. A missing font file is reported once; text then measures as empty and draws nothing.
struct FontLibrary {
    static const Font* Get(bool bold);
};
