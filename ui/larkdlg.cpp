#include "ui/larkdlg.h"

#include "numlark_build.h"
#include "resources/artwork.h"
#include "ui/helpers.h"
#include "ui/mainlink.h"
#include "ui/screenfit.h"
#include "ui/settingspage.h"
#include "ui/text.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const char* const Caption = "ﾅﾝﾊﾞｰｽﾞﾗｰｸの設定";
const char* const VersionText = "ﾅﾝﾊﾞｰｽﾞﾗｰｸ Ver" NUMLARK_VERSION;
// Help topics: the page control, then the pages by their numbers.
const int SheetTopic = 2000;
const int FirstPageTopic = 2001;

// The colour dialog offers the basic colours and the colour picker only: the custom colours (their
// label, their wells and the button that adds one) are hidden. Qt's own dialog is used everywhere, so
// its parts are found by the texts Qt gives them.
void HideCustomColors(QColorDialog* dialog) {
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    const QString customCaption = QCoreApplication::translate("QColorDialog", "&Custom colors");
    const QString addCaption = QCoreApplication::translate("QColorDialog", "&Add to Custom Colors");
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->text() != customCaption)
            continue;
        label->hide();
        if (label->buddy())
            label->buddy()->hide();
    }
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == addCaption)
            button->hide();
}
// The page control: never smaller than the pages shown need, nor than the designed 380 x 400. The
// floor is a size hint, not a minimum size: a minimum size set on a widget stands in place of its
// minimum size hint, and the screen fit's scroll area would then squeeze a taller page into 400 pixels
// (its controls drawn over one another) instead of scrolling it.
class TSheet : public QTabWidget {
public:
    using QTabWidget::QTabWidget;
    QSize minimumSizeHint() const override { return QTabWidget::minimumSizeHint().expandedTo(Floor); }
    QSize sizeHint() const override { return QTabWidget::sizeHint().expandedTo(Floor); }

private:
    static constexpr QSize Floor{380, 400};
};
} // namespace

TLarkDlg::TLarkDlg(TMainLink& link, std::vector<TPageEntry> pages, QWidget* parent)
    : QDialog(parent), FLink(link) {
    setObjectName(QStringLiteral("LarkDlg"));
    setWindowTitle(U(Caption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    CreateComponents(std::move(pages));
    RunColorDialog = [](QColorDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
}

TLarkDlg::~TLarkDlg() = default;

void TLarkDlg::CreateComponents(std::vector<TPageEntry> pages) {
    Sheet = new TSheet(this);
    Sheet->setObjectName(QStringLiteral("Sheet"));
    Sheet->setProperty("HelpContext", SheetTopic);
    // Every tab in sight: with more pages shown the dialog grows wider instead of scrolling its tabs.
    Sheet->tabBar()->setUsesScrollButtons(false);
    Sheet->tabBar()->setElideMode(Qt::ElideNone);

    for (TPageEntry& entry : pages) {
        entry.Page->ChooseColor = [this](int& colour) { return ChooseColor(colour); };
        QWidget* widget = entry.Page->CreateWidget();
        widget->setProperty("Tag", entry.Number);
        FPages.push_back({entry.Number, std::move(entry.Page), widget});
    }
    CreateVersionPage();
    for (size_t i = 0; i < pages.size(); ++i)
        Sheet->addTab(FPages[i].Widget, pages[i].Caption);
    Sheet->addTab(VersionPage, U("ﾊﾞｰｼﾞｮﾝ情報"));

    OkBtn = new QPushButton(U("OK"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(U("ｷｬﾝｾﾙ"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    // No accelerator: Alt+H belongs to the gradient's "左側 －＞ 右側(&H)"; F1 opens the help instead.
    HelpBtn = new QPushButton(U("ﾍﾙﾌﾟ"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    HelpBtn->setAutoDefault(false);
    for (QPushButton* button : {OkBtn, CancelBtn, HelpBtn})
        button->setMinimumWidth(84);

    ColorDlg = new QColorDialog(this);
    ColorDlg->setObjectName(QStringLiteral("ColorDlg"));
    HideCustomColors(ColorDlg);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Sheet);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // As large as the pages ask where the screen has room, else the pages scroll above the buttons.
    InstallScreenFit(this, Sheet);
    // The screen fit keeps a part without a layout at the size it has now, here with every tab: the
    // sheet's own size hints count instead, so that the dialog grows with the tabs and pages shown
    // when it opens.
    Sheet->setMinimumSize(0, 0);

    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TLarkDlg::HelpClick);
    auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(helpKey, &QShortcut::activated, this, &TLarkDlg::HelpClick);
}

void TLarkDlg::CreateVersionPage() {
    // VersionPage "ﾊﾞｰｼﾞｮﾝ情報".
    VersionPage = new QWidget;
    VersionPage->setProperty("Tag", VersionPageNumber);
    VersionPage->setObjectName(QStringLiteral("VersionPage"));
    ImageIcon = new QLabel(VersionPage);
    ImageIcon->setObjectName(QStringLiteral("ImageIcon"));
    ImageIcon->setPixmap(WindowIcon().pixmap(48, 48));
    Label5 = new QLabel(U(VersionText), VersionPage);
    Label5->setObjectName(QStringLiteral("Label5"));
    QFont font = Label5->font();
    font.setBold(true);
    font.setPixelSize(16);
    Label5->setFont(font);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ImageIcon);
    row->addSpacing(12);
    row->addWidget(Label5);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(VersionPage);
    layout->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(2);
}

const TLarkDlg::TPage* TLarkDlg::Find(int number) const {
    for (const TPage& page : FPages)
        if (page.Number == number)
            return &page;
    return nullptr;
}

TSettingsPage* TLarkDlg::Page(int number) const {
    const TPage* page = Find(number);
    return page ? page->Page.get() : nullptr;
}

bool TLarkDlg::IsPageShown(int number) const {
    return std::find(FShown.begin(), FShown.end(), number) != FShown.end() && Find(number);
}

void TLarkDlg::Prepare(int page, const std::vector<int>& shown) {
    FShown = shown;
    LoadFromWindows();
    // A tab that is not shown is disabled as well: Ctrl+Tab steps over disabled tabs only. Only a change
    // is passed on: setting a tab's visibility to what it is already makes the tab bar forget that it
    // has to lay out its tabs anew, and keep the width of the tabs shown before.
    // The size of a page not shown does not count: the dialog takes the size of the pages it shows.
    auto show = [this](QWidget* widget, bool shown) {
        const int index = Sheet->indexOf(widget);
        if (Sheet->isTabVisible(index) != shown)
            Sheet->setTabVisible(index, shown);
        Sheet->setTabEnabled(index, shown);
        const auto policy = shown ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        widget->setSizePolicy(policy, policy);
    };
    for (const TPage& p : FPages)
        show(p.Widget, IsPageShown(p.Number));
    show(VersionPage, page == 0);
    // The tabs and pages shown make the dialog's size: every widget between the pages and the dialog
    // (the scroll area of the screen fit among them) asks for its size anew.
    for (QWidget* w = Sheet; w && w != this; w = w->parentWidget())
        w->updateGeometry();

    const TPage* active = IsPageShown(page) ? Find(page) : Find(0);
    if (!active)
        return;
    Sheet->setCurrentWidget(active->Widget);
    FFocusGroup = active->Page->FocusGroup();
    FFocusGroup->FocusItem();
}

void TLarkDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The dialog would otherwise start on its default button.
    if (FFocusGroup)
        FFocusGroup->FocusItem();
}

bool TLarkDlg::IsPageVisible(QWidget* page) const {
    return Sheet->isTabVisible(Sheet->indexOf(page));
}

QWidget* TLarkDlg::ActivePage() const {
    return Sheet->currentWidget();
}

void TLarkDlg::LoadFromWindows() {
    for (const TPage& page : FPages)
        if (IsPageShown(page.Number))
            page.Page->Load();
}

void TLarkDlg::StoreToWindows() {
    for (const TPage& page : FPages)
        if (IsPageShown(page.Number))
            page.Page->Store();
}

bool TLarkDlg::ChooseColor(int& colour) {
    ColorDlg->setCurrentColor(ColorOf(colour));
    if (!RunColorDialog || !RunColorDialog(*ColorDlg))
        return false;
    colour = ValueOf(ColorDlg->currentColor());
    return true;
}

void TLarkDlg::HelpClick() {
    const int number = ActivePage() ? ActivePage()->property("Tag").toInt() : 0;
    FLink.ShowHelp(FirstPageTopic + number);
}
