#pragma once

#include <QString>

#include <optional>

// Genre numbers as tags write them, "(0)" to "(191)".
namespace GenreNames {
// The genre name for a text that is exactly a key "(N)"; none for any other text.
std::optional<QString> nameOfNumberText(const QString &text);
// A key gives its name; any other text comes back unchanged (no trimming, no case change, no bare
// numbers); none stays none.
std::optional<QString> normalize(const std::optional<QString> &genre);
}
