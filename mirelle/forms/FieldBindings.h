#pragma once

// Binds the fields of a record struct to a frame's controls: a byte or a word in a text box, a
// byte chosen as a list entry. A frame lists its bindings once; its loader shows them and its
// saver converts them through the same lists.

#include "FieldConversion.h"
#include "FrameControls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QString>

namespace mirelle {

// How a word is shown: signed (-32768 to 32767) or unsigned (0 to 65535).
enum class WordShown { Signed, Unsigned };

template <typename Record> struct ByteBox {
    QLineEdit* box;
    quint8 Record::*value;
    QString label; // the caption, as a message names the field
};

template <typename Record> struct WordBox {
    QLineEdit* box;
    quint16 Record::*value;
    WordShown shown;
    QString label;
};

// Entry n of the list stands for the byte n.
template <typename Record> struct EntryChoice {
    QComboBox* list;
    quint8 Record::*value;
    QString label;
};

inline QString WordText(quint16 word, WordShown shown) {
    return shown == WordShown::Signed ? QString::number(static_cast<qint16>(word))
                                      : QString::number(word);
}

template <typename Record> void Show(const QList<ByteBox<Record>>& boxes, const Record& record) {
    for (const auto& b : boxes)
        b.box->setText(QString::number(record.*b.value));
}

template <typename Record> void Show(const QList<WordBox<Record>>& boxes, const Record& record) {
    for (const auto& w : boxes)
        w.box->setText(WordText(record.*w.value, w.shown));
}

// A byte without an entry shows no entry.
template <typename Record>
void Show(const QList<EntryChoice<Record>>& choices, const Record& record) {
    for (const auto& c : choices)
        ShowEntry(c.list, record.*c.value);
}

template <typename Record>
void Convert(FieldConversion& convert, const QList<ByteBox<Record>>& boxes, Record& record) {
    for (const auto& b : boxes)
        record.*b.value = convert.Byte(b.box->text(), b.label);
}

template <typename Record>
void Convert(FieldConversion& convert, const QList<WordBox<Record>>& boxes, Record& record) {
    for (const auto& w : boxes)
        record.*w.value = w.shown == WordShown::Signed
                              ? convert.SignedWord(w.box->text(), w.label)
                              : convert.UnsignedWord(w.box->text(), w.label);
}

// `record` holds the stored bytes: a list showing no entry keeps its byte.
template <typename Record>
void Convert(FieldConversion& convert, const QList<EntryChoice<Record>>& choices, Record& record) {
    for (const auto& c : choices)
        record.*c.value = convert.Choice(c.list->currentIndex(), record.*c.value, c.label);
}

} // namespace mirelle
