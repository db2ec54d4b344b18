#pragma once

class QKeyEvent;

namespace desktop {

// Whether a line edit would insert the key's text, by Qt's own rule: text that starts with a
// printable character, a formatting character (such as a zero-width joiner), a private-use
// character or a surrogate pair, unless Ctrl is held without Alt. Ctrl+Alt is AltGr, which types
// characters on many keyboards, and so is typing; Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z are
// not. A typing limit refuses only keys for which this is true, so shortcuts work in a full
// field.
bool IsTyping(const QKeyEvent& key);

} // namespace desktop
