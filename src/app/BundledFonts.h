#pragma once

// The fonts that ship inside the binary: "Changa" for text and "Material Icons" for icons, so no
// font is ever fetched or looked up on the host at run time.
namespace BundledFonts {
// Registers them and makes "Changa" the application's font. Needs the application object.
void load();
}
