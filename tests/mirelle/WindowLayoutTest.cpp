#include "FormDriver.h"
#include "GrabForLook.h"
#include "Wine.h"
#include "editors/ItemFrame.h"

#include <MainWindowConventions.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace mirelle {
namespace {

using namespace mirelle::testing;

// What a laptop screen leaves for the window once the desktop's panels and the window's title
// bar have their share.
constexpr QSize kScreenRoom(1280, 640);

// Each tab, the item tab once with each kind of item: (tab, item entry or none).
const struct {
    const char* key;
    int item;
} kViews[] = {{"item", 1},  {"item", 100}, {"item", 150}, {"item", 200},
              {"char", -1}, {"enemy", -1}, {"misc", -1},  {"shop", -1}};

class WindowLayoutTest : public Form1Fixture {
protected:
    void Show(const char* key, int item) {
        ClickTab(*form, QLatin1String(key));
        if (item >= 0)
            ClickEntry(List("ItemLST"), item);
    }
};

// On every tab the window fits the screen, every control gets at least the room it asks for
// and lies inside the window, and every list shows its entries: a list without a scroll bar
// all of them, a list of records a good number.
TEST_F(WindowLayoutTest, TheWindowFitsALaptopScreenOnEveryTab) {
    // Wine's offscreen platform finds the fonts but draws every character as a box wider than
    // any real glyph, so text-sized controls outgrow what real fonts give them; the windows are
    // looked at under Wine's own window system instead.
    if (testing_common::RunsUnderWine())
        GTEST_SKIP() << "Wine's offscreen platform draws boxes for text, wider than any font";
    Open();
    for (const auto& view : kViews) {
        SCOPED_TRACE(std::string(view.key) + " " + std::to_string(view.item));
        Show(view.key, view.item);
        QCoreApplication::processEvents();
        testing_common::SaveForLook(*form, QStringLiteral("Mirelle-%1%2")
                                               .arg(QLatin1String(view.key))
                                               .arg(view.item >= 0 ? view.item : 0));

        const QSize grabbed = form->grab().size();
        EXPECT_LE(grabbed.width(), kScreenRoom.width());
        EXPECT_LE(grabbed.height(), kScreenRoom.height());
        EXPECT_LE(form->sizeHint().width(), kScreenRoom.width());
        EXPECT_LE(form->sizeHint().height(), kScreenRoom.height());

        // Lists are sized to their entries, checked below, whatever a scroll area asks for.
        for (const QWidget* control : form->findChildren<QWidget*>()) {
            if (!control->isVisible() || control->isWindow() ||
                qobject_cast<const QAbstractScrollArea*>(control))
                continue;
            const std::string name = control->objectName().toStdString();
            const QRect place(control->mapTo(form.get(), QPoint(0, 0)), control->size());
            EXPECT_TRUE(form->rect().contains(place)) << name;
            const QSize least = control->minimumSizeHint();
            EXPECT_GE(control->width(), least.width()) << name;
            EXPECT_GE(control->height(), least.height()) << name;
        }
        for (const QListWidget* list : form->findChildren<QListWidget*>()) {
            if (!list->isVisible())
                continue;
            int shown = 0;
            for (int row = 0; row < list->count(); ++row)
                shown += list->viewport()->rect().contains(list->visualItemRect(list->item(row)));
            const bool scrolls = list->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
            EXPECT_GE(shown, scrolls ? std::min(list->count(), 7) : list->count())
                << list->objectName().toStdString();
        }
    }
}

// On a laptop's screen of 1366 x 768, which the tests run on, at 100% or, in the run with
// QT_SCALE_FACTOR=1.25, at 125% (1093 x 614 device-independent pixels): the window with its
// title bar fits the screen on every tab, and what of its content the window cannot show is
// reached with its scroll bars.
TEST_F(WindowLayoutTest, TheWindowFitsTheScreenOrScrollsToItsContent) {
    Open();
    const QSize screen = form->screen()->availableGeometry().size();
    const auto* scroller = Find<QScrollArea>("contentScroller");
    ASSERT_NE(scroller, nullptr);
    for (const auto& view : kViews) {
        SCOPED_TRACE(std::string(view.key) + " " + std::to_string(view.item) + " on " +
                     std::to_string(screen.width()) + "x" + std::to_string(screen.height()));
        Show(view.key, view.item);
        QCoreApplication::processEvents();

        // The title bar and the borders the desktop adds are within kTitleBarHeight.
        EXPECT_LE(form->frameGeometry().width(), screen.width());
        EXPECT_LE(form->height() + desktop::kTitleBarHeight, screen.height());
        const QSize content = scroller->widget()->size();
        const QSize shown = scroller->viewport()->size();
        EXPECT_GE(scroller->horizontalScrollBar()->maximum(), content.width() - shown.width());
        EXPECT_GE(scroller->verticalScrollBar()->maximum(), content.height() - shown.height());
        EXPECT_EQ(scroller->verticalScrollBar()->isVisible(), content.height() > shown.height());
        testing_common::SaveForLook(*form, QStringLiteral("Mirelle-%1x%2-%3")
                                               .arg(screen.width())
                                               .arg(screen.height())
                                               .arg(QLatin1String(view.key)));
    }
}

// Tab walks each tab's controls in reading order: the tab strip, then the frame top to bottom
// and column by column, then the buttons below. Disabled controls are passed over.
TEST_F(WindowLayoutTest, TabFollowsReadingOrderOnEveryTab) {
    Open();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const QStringList resistance = {"FireCHK", "WaterCHK", "ShadowCHK", "BoltCHK"};
    const QStringList around = {"ApplyCMD", "QuitCMD", "tabs"};
    const struct {
        const char* key;
        int item;
        const char* first; // clicked to start
        QStringList order; // from `first` on, until Tab comes back to it
    } cases[] = {
        {"item", 1, "ItemLST",
         QStringList{"ItemLST", "ItemWeaponAttackTXT", "ItemWeaponCriticalTXT",
                     "ItemWeaponAilmentCBO", "ItemWeaponDoesInflictCHK", "ItemWeaponUnknown1TXT"} +
             resistance +
             QStringList{"ItemIconCBO", "ItemPriceTXT", "ItemStatBoostCBO", "ItemEquipLST",
                         "ItemSecondaryLST"} +
             around},
        {"item", 100, "ItemLST",
         QStringList{"ItemLST", "ItemArmorDefenseTXT", "ItemArmorAilmentCBO",
                     "ItemArmorDoesInflictCHK"} +
             resistance +
             QStringList{"ItemIconCBO", "ItemPriceTXT", "ItemStatBoostCBO", "ItemEquipLST",
                         "ItemSecondaryLST"} +
             around},
        // An accessory has no resistance byte: Tab passes its disabled boxes over.
        {"item", 150, "ItemLST",
         QStringList{"ItemLST", "ItemAccEffected1LST", "ItemAccEffected2LST",
                     "ItemAccEffectValueTXT", "ItemIconCBO", "ItemStatBoostCBO", "ItemEquipLST",
                     "ItemSecondaryLST"} +
             around},
        {"char", -1, "CharLST",
         QStringList{
             "CharLST",          "CharNameTXT",       "CharPortraitCBO", "CharLevelTXT",
             "CharEXPTXT",       "CharHPMINTXT",      "CharHPMAXTXT",    "CharMPMINTXT",
             "CharMPMAXTXT",     "CharPowerTXT",      "CharStaminaTXT",  "CharSpeedTXT",
             "CharMagicTXT",     "CharHitTXT",        "CharEvadeTXT",    "CharMagicDefenseTXT",
             "CharWeaponCBO",    "CharHelmetCBO",     "CharArmorCBO",    "CharAccessoryCBO",
             "CharEXP2LevelTXT", "CharTech2LevelTXT", "CharUnknown1TXT", "CharUnknown2TXT",
             "CharUnknown3TXT",  "CharUnknown4TXT",   "CharUnknown5TXT", "CharUnknown6TXT"} +
             around},
        {"enemy", -1, "EnemyLST",
         QStringList{"EnemyLST",         "EnemyNameTXT",     "EnemyHPTXT",
                     "EnemyLevelTXT",    "EnemyAttackTXT",   "EnemyDefenseTXT",
                     "EnemySpeedTXT",    "EnemyMagicTXT",    "EnemyEvadeTXT",
                     "EnemyBoltDefTXT",  "EnemyFireDefTXT",  "EnemyWaterDefTXT",
                     "EnemyDarkDefTXT",  "EnemyEXPTXT",      "EnemyGilTXT",
                     "EnemyTechTXT",     "EnemyItemDropCBO", "EnemyItemCharmCBO",
                     "EnemyUnknown1TXT", "EnemyUnknown2TXT", "EnemyUnknown3TXT"} +
             around},
        {"misc", -1, "ROMNameTXT",
         QStringList{"ROMNameTXT", "SRAMSizeLST", "ROMFormatLST", "ROMVersionTXT", "ROMChecksumTXT",
                     "ROMChecksumCMD"} +
             around},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.item));
        Show(c.key, c.item);
        auto* first = Find<QWidget>(c.first);
        if (auto* list = qobject_cast<QListWidget*>(first))
            ClickEntry(list, list->currentRow()); // the record shown stays
        else
            QTest::mouseClick(first, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), first);
        QStringList visited;
        for (int n = 0; n < c.order.size(); ++n) {
            visited << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        EXPECT_EQ(visited.join(u' ').toStdString(), c.order.join(u' ').toStdString());
        EXPECT_EQ(QApplication::focusWidget(), first);
    }
}

// An open drop-down shows its entries whole, however narrow the closed box: also under a style
// that leaves the open list as narrow as the box, as some platforms' own styles do.
TEST_F(WindowLayoutTest, AnOpenDropDownIsAsWideAsItsWidestEntry) {
    Open();
    Show("item", 1);
    QComboBox* list = Combo("ItemWeaponAilmentCBO");
    const std::unique_ptr<QStyle> narrowPopups(QStyleFactory::create(QStringLiteral("Windows")));
    ASSERT_NE(narrowPopups, nullptr);
    QStyle* own = list->style();
    list->setStyle(narrowPopups.get());

    QTest::mouseClick(list, Qt::LeftButton);

    const QAbstractItemView* open = list->view();
    ASSERT_TRUE(open->isVisible());
    int widest = 0;
    for (int row = 0; row < list->count(); ++row)
        widest = std::max(widest, open->sizeHintForIndex(list->model()->index(row, 0)).width());
    EXPECT_GT(widest, list->width()); // the case in question
    EXPECT_GE(open->viewport()->width(), widest);
    QTest::keyClick(open->viewport(), Qt::Key_Escape);
    list->setStyle(own);
}

} // namespace
} // namespace mirelle
