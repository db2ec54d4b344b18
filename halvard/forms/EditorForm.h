#pragma once

#include "core/EditorState.h"
#include "core/FieldTables.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QCloseEvent;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QRadioButton;

namespace halvard {

class RowBuilder;

// How a numeric text field is checked: its text must be a number from 0 to the width's limit
// (255, or 65535 for a word) minus `reserve`.
struct NumericRule {
    bool wordWidth = false; // EditorForm::bind takes the width from its field
    int reserve = 0;
    // A value that passes the width check but lies above maxValue is not stored; on focus
    // loss it brings overMaxMessage. A negative maxValue leaves the width as the only limit.
    int maxValue = -1;
    QString overMaxMessage;
    // When false, leaving the field only stores an acceptable value and never complains.
    bool messageOnFocusOut = true;
};

// Base of every editor window over the image. A window built on it reads as its control table
// plus bindings:
//   1. build the named controls (Named, NamedArray, textField) and lay them out (RowBuilder);
//   2. bind each control to its field of the record's field table (bind, with the field's rule;
//      bindShown with storeInRecord or storeInField for anything else);
//   3. say what selecting an entry does (whenSelected, usually showRecord).
// The form then fills every bound control when a record is shown, in the order they were bound,
// with `filling` set so that no handler stores what is only being shown; and it stores each
// change through the field's core writer at once, while the record shown still lies inside the
// open image.
class EditorForm : public QWidget {
    Q_OBJECT

public:
    bool filling() const { return filling_; }

    // Shows again what the window shows, read afresh from the image (after an undo or redo): the
    // record shown, found from its number, or the fixed fields. Windows that show more than
    // their bound fields add it.
    virtual void showAgain();

protected:
    // Almost every window sets `filling` while it shows a record. A window without that flag
    // stores each value back as it shows it.
    enum class WhileShowing { StoreNothing, StoreShownValues };

    EditorForm(EditorState& state, QWidget* parent,
               WhileShowing whileShowing = WhileShowing::StoreNothing);

    // ---- The record shown

    // Where record `number` starts in the open image; nothing when there is no such record.
    using RecordLocator = std::function<std::optional<std::uint32_t>(int number)>;

    // The window shows records of `size` bytes, record `number` where `locate` finds it. A window
    // that never says so has its fields at fixed offsets of the image (showFixedFields).
    void setRecords(std::uint32_t size, RecordLocator locate);
    // The window shows the records of a field table.
    void setRecords(const fields::RecordTable& table);
    // Finds record `number` and fills every bound control from it. When there is no such record
    // inside the open image nothing changes and the result is false.
    bool showRecord(int number);
    // Fills every bound control from the fixed offset its field names.
    void showFixedFields();
    // The offset of the record shown, found again from its number on every call (data in front
    // of it may have moved since it was shown), while it lies wholly inside the open image.
    std::optional<std::uint32_t> shownRecord() const;
    // The number of the record shown, if any.
    std::optional<int> shownNumber() const { return recordNumber_; }
    // The record shown is now record `number` (records in front of it were added or taken
    // away); nothing is filled again. Without a number the record is gone: nothing is stored.
    void renumberShownRecord(std::optional<int> number);

    // ---- Bindings

    // A text field showing the number field `name` of `table` for the record shown (record 0 for
    // fixed fields) in decimal. Each change is checked silently, and again with the message
    // "Invalid Input" when the field is left; an accepted value is rounded (halves to even) and
    // stored at once. Typing refused when the field is left goes back, field and image, to the
    // value shown before it began. The field's width decides between byte and word.
    void bind(QLineEdit* control, const fields::RecordTable& table, const QString& name,
              NumericRule rule = {});
    // A row of `rows` for the number field `field` of `table`: the caption label `lbl<name>` and
    // the text field `txt<name>`, bound as above, in which typing stops at as many digits as the
    // field's largest value has. A new number field of a window takes this one line.
    QLineEdit* numberRow(RowBuilder& rows, const QString& name, const QString& caption,
                         const fields::RecordTable& table, const QString& field,
                         NumericRule rule = {});
    // A list of codes: showing selects the entry whose code the field holds (SelectByCode);
    // choosing an entry stores its code, the entry already shown included (whenPicked).
    void bind(QComboBox* list, const fields::RecordTable& table, const QString& name);
    // Check boxes showing the field: box k is ticked as fields::Ticks says, and ticking or
    // clearing any of them stores the value of all their ticks (fields::TickedValue).
    void bind(const QList<QCheckBox*>& boxes, const fields::RecordTable& table,
              const QString& name);
    void bind(QCheckBox* box, const fields::RecordTable& table, const QString& name);
    // A group of options showing the field: option v is selected for the value v and showing a
    // record enables them all. A click on an option stores its index, also on the option that
    // is already selected.
    void bind(const QList<QRadioButton*>& options, const fields::RecordTable& table,
              const QString& name);
    // Stores `value` in the field `name` of `table` for the record shown, as a bound control
    // does: not while `filling`, nor with no record shown.
    void storeInField(const fields::RecordTable& table, const QString& name, std::uint32_t value);
    // The fields "<name> 1" to "<name> <count>" of `table` (the slots of an inventory, a spell
    // list), found at once so that a misspelt name fails as the window is built.
    using Slots = std::vector<const fields::Field*>;
    static Slots slotFields(const fields::RecordTable& table, const QString& name, int count);
    // What those fields hold in the record shown; nothing when any of them cannot be read.
    std::optional<std::vector<std::uint32_t>> shownValues(const fields::RecordTable& table,
                                                          const Slots& fieldSlots) const;

    // For what the bindings above do not cover: `show` fills controls from the record when one
    // is shown, and the window's handlers write through storeInRecord.
    using Show = std::function<void(const RomImage& image, std::uint32_t record)>;
    using Write = std::function<void(RomImage& image, std::uint32_t record)>;
    void bindShown(Show show);
    // Runs `write` on the record shown; does nothing while `filling` or with no record shown.
    void storeInRecord(const Write& write);
    // A numeric text field with the checks of bind whose accepted value goes where
    // `store` puts it (for example a spell pair chosen in a list); not called while `filling`.
    using Store = std::function<void(int value)>;
    void bindNumericField(QLineEdit* field, const NumericRule& rule, Store store);

    // ---- Controls

    // A named text field in which typing stops at `typedLength` characters. Text the window
    // shows is never cut: a byte of 255 in a one-character field reads "255".
    QLineEdit* textField(const QString& name, int typedLength);
    // Runs `select` with the code of the entry chosen in `list`, whether the user or the window
    // chose it.
    void whenSelected(QComboBox* list, std::function<void(int code)> select);
    // Runs `pick` with the index of the entry chosen in `list` whenever the selection changes,
    // by the user or the window, and also when the user picks the entry already selected: a
    // list that stores on a pick must store then too, since the entry shown need not be what
    // the image holds (an unknown code shown as the list's last entry, a byte another window
    // changed). Picking another entry runs `pick` twice for it; a store run again writes the
    // same bytes, which the undo history does not record.
    void whenPicked(QComboBox* list, std::function<void(int index)> pick);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // Sets `filling` for its lifetime and then restores the previous state.
    class Filling {
    public:
        explicit Filling(EditorForm& form) : form_(form), previous_(form.filling_) {
            form.filling_ = true;
            ++form.showings_;
        }
        ~Filling() { form_.filling_ = previous_; }
        Filling(const Filling&) = delete;
        Filling& operator=(const Filling&) = delete;

    private:
        EditorForm& form_;
        bool previous_;
    };

    EditorState& state;

private:
    struct NumericBinding {
        NumericRule rule;
        Store store;
    };

    // Shows the field's value through `show` when a record is shown, and names the field's bytes
    // in the controls' tooltips.
    void bindShownField(QList<QWidget*> controls, const fields::RecordTable& table,
                        const fields::Field& field, std::function<void(std::uint32_t)> show);
    void fillFrom(std::uint32_t record);
    std::optional<int> acceptedValue(QLineEdit* field, bool silent);
    std::optional<int> storeIfAccepted(QLineEdit* field, bool silent);
    void storeTyped(QLineEdit* field, int value);
    void returnToShownText(QLineEdit* field);
    void onFieldLeft(QLineEdit* field);
    bool typingBlocked(QLineEdit* field, const QKeyEvent& key) const;

    const WhileShowing whileShowing_;
    bool filling_ = false;
    // Counts the times the window filled controls: typing into one field merges into one undo
    // step only while the field shows the same thing.
    std::uint64_t showings_ = 0;
    // Set while a focus-loss check runs: the message and the return of the focus move the
    // focus again, which must not start a second check.
    bool checkingFocus_ = false;

    std::uint32_t recordSize_ = 0;
    RecordLocator locate_;
    std::optional<int> recordNumber_;
    std::optional<std::uint32_t> record_;

    QList<Show> shows_;
    QHash<QLineEdit*, NumericBinding> numericFields_;
    // What each numeric field showed before the user began typing into it: the text the window
    // put there, or the value stored when the field was last left.
    QHash<QLineEdit*, QString> shownTexts_;
    QHash<QLineEdit*, int> typedLengths_;
};

} // namespace halvard
