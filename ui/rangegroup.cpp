/*
 * Runs a group of radio buttons and number edits that choose which draws of a history are used.
 * The policy decides in the constructor which controls exist; those left out stay null, so the
 * methods test the pointers of the optional ones. SetLimits puts the history's limits into the
 * up-downs, and Clamp later reads them from there to correct the edits, so the limits must be set
 * first. Kind numbers shift with the policy and are worked out by OrdersKind and RecentKind.
 */
#include "ui/rangegroup.h"

#include "history/history.h"
#include "history/messages.h"
#include "ui/helpers.h"
#include "ui/platform.h"
#include "ui/text.h"
#include "ui/updown.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const char* const BadItem = "項目が正しく認識できませんでした";

} // namespace

// The latest-draws button and edit are created under any policy, so the other methods use them
// without a null test, and there is a button to check at the end.
TRangeGroup::TRangeGroup(const TRangePolicy& policy, const char* name, QWidget* parent)
    : QGroupBox(U("分析対象："), parent), FPolicy(policy) {
    setObjectName(QString::fromLatin1(name));
    if (FPolicy.Layout == TRangeLayout::Designed)
        setFont(MinchoFont(12, true));
    if (FPolicy.Automatic)
        AutoBtn = NewButton("AutoBtn", "自動設定(&A)");
    if (FPolicy.Orders) {
        RangeBtn = NewButton("RangeBtn", "範囲指定(&X)");
        StartOrderBox = NewEdit("StartOrderBox", "StartUpDown", StartUpDown);
        Label4 = new QLabel(U("～"), this);
        Label4->setObjectName(QStringLiteral("Label4"));
        EndOrderBox = NewEdit("EndOrderBox", "EndUpDown", EndUpDown);
    }
    RecentBtn = NewButton("RecentBtn", "最近のﾃﾞｰﾀ(&Y)");
    RecentOrderBox = NewEdit("RecentOrderBox", "RecentUpDown", RecentUpDown);
    Label6 = new QLabel(U("回分のﾃﾞｰﾀ"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    // The first kind is checked at first.
    (AutoBtn ? AutoBtn : RangeBtn ? RangeBtn : RecentBtn)->setChecked(true);
    LayOut();
}

QRadioButton* TRangeGroup::NewButton(const char* name, const char* text) {
    auto* button = new QRadioButton(U(text), this);
    button->setObjectName(QString::fromLatin1(name));
    // The clicked signal comes from the user and not from setChecked, so SetKind emits no
    // KindClicked; a caller that sets the kind itself must also call UpdateControls. The kind is
    // worked out at the click because the button members are not yet assigned while this runs.
    connect(button, &QRadioButton::clicked, this, [this, button] {
        const int kind = AutoBtn == button ? 0 : RecentBtn == button ? RecentKind() : OrdersKind();
        emit KindClicked(kind);
    });
    return button;
}

// The up-down is handed back through the reference parameter, which sets the caller's member
// pointer.
QLineEdit* TRangeGroup::NewEdit(const char* name, const char* upDownName, TUpDown*& upDown) {
    auto* edit = new QLineEdit(QStringLiteral("1"), this);
    edit->setObjectName(QString::fromLatin1(name));
    // Digits are typed directly, without the input method.
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    // The number filter first, then the up-down's arrow keys, then the group's Enter handling, which
    // therefore sees every key first.
    TNumberKeyFilter::Install(edit);
    upDown = new TUpDown(edit, this);
    upDown->setObjectName(QString::fromLatin1(upDownName));
    upDown->SetWideLimits(FPolicy.WideLimits);
    // Starting limits, in force until SetLimits replaces them with those of a history.
    upDown->SetRange(1, 10000);
    edit->installEventFilter(this);
    return edit;
}

void TRangeGroup::LayOut() {
    switch (FPolicy.Layout) {
    case TRangeLayout::Designed: {
        // The designed places: buttons at the left, the edits (58 x 22, their up-downs beside them)
        // under their buttons, the labels between and after them.
        const QFont labelFont = MinchoFont(12, true);
        const QFont listFont = MinchoFont(13, false);
        auto button = [&](QRadioButton* b, int y) {
            b->setFont(labelFont);
            b->move(10, y);
            b->adjustSize();
        };
        auto edit = [&](QLineEdit* e, TUpDown* u, int x, int y) {
            e->setFont(listFont);
            e->setGeometry(x, y, 58, 22);
            u->setFixedHeight(22);
            u->move(x + 58, y);
        };
        auto label = [&](QLabel* l, int x, int y) {
            l->setFont(labelFont);
            l->move(x, y);
            l->adjustSize();
        };
        // y is the top of the next button, so a kind left out leaves no gap. With all three kinds
        // the buttons stand at 20, 48 and 98 and the edits at 70 and 120; without the automatic
        // one the buttons stand at 20 and 70.
        int y = 20;
        if (AutoBtn) {
            button(AutoBtn, y);
            y += 28;
        }
        if (RangeBtn) {
            button(RangeBtn, y);
            edit(StartOrderBox, StartUpDown, 20, y + 22);
            label(Label4, 98, y + 25);
            edit(EndOrderBox, EndUpDown, 116, y + 22);
            y += 50;
        }
        button(RecentBtn, y);
        edit(RecentOrderBox, RecentUpDown, 20, y + 22);
        label(Label6, 100, y + 25);
        break;
    }
    case TRangeLayout::Beside:
    case TRangeLayout::Below: {
        // Split from row because the end edit needs the same sizes but joins the start edit's row
        // instead of getting its own.
        auto size = [](QLineEdit* e, TUpDown* u) {
            e->setFixedWidth(64);
            e->setAlignment(Qt::AlignLeft);
            u->setFixedHeight(e->sizeHint().height());
        };
        auto row = [&size](QLineEdit* e, TUpDown* u) {
            size(e, u);
            auto* r = new QHBoxLayout;
            r->setSpacing(0);
            r->addWidget(e);
            r->addWidget(u);
            return r;
        };
        auto* grid = new QGridLayout(this);
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(4);
        const bool beside = FPolicy.Layout == TRangeLayout::Beside;
        int line = 0;
        if (AutoBtn)
            grid->addWidget(AutoBtn, line++, 0, 1, beside ? 2 : 1);
        if (RangeBtn) {
            QHBoxLayout* rangeRow = row(StartOrderBox, StartUpDown);
            rangeRow->addSpacing(6);
            rangeRow->addWidget(Label4);
            rangeRow->addSpacing(6);
            size(EndOrderBox, EndUpDown);
            rangeRow->addWidget(EndOrderBox);
            rangeRow->addWidget(EndUpDown);
            rangeRow->addStretch(1);
            grid->addWidget(RangeBtn, line, 0);
            grid->addLayout(rangeRow, beside ? line : line + 1, beside ? 1 : 0);
            line += beside ? 1 : 2;
        }
        QHBoxLayout* recentRow = row(RecentOrderBox, RecentUpDown);
        recentRow->addSpacing(6);
        recentRow->addWidget(Label6);
        recentRow->addStretch(1);
        grid->addWidget(RecentBtn, line, 0);
        grid->addLayout(recentRow, beside ? line : line + 1, beside ? 1 : 0);
        // The column that holds the edits takes the spare width, which is column 0 when they are
        // below their buttons.
        grid->setColumnStretch(beside ? 1 : 0, 1);
        break;
    }
    }
}

QList<QWidget*> TRangeGroup::TabOrder() const {
    QList<QWidget*> order;
    if (AutoBtn)
        order << AutoBtn;
    if (RangeBtn)
        order << RangeBtn << StartOrderBox << EndOrderBox;
    order << RecentBtn << RecentOrderBox;
    return order;
}

// With Orders but not Automatic the range button gives 0 and the latest-draws button 1; with all
// three kinds they give 1 and 2.
int TRangeGroup::Kind() const {
    if (AutoBtn && AutoBtn->isChecked())
        return 0;
    if (RangeBtn && RangeBtn->isChecked())
        return OrdersKind();
    return RecentBtn->isChecked() ? RecentKind() : -1;
}

// The pointer tests matter: without Automatic, kind 0 must fall through to the next button, and
// without Orders, OrdersKind is -1, which a kind of -1 would match. A kind that matches nothing
// leaves the present choice as it is.
void TRangeGroup::SetKind(int kind) {
    if (kind == 0 && AutoBtn)
        AutoBtn->setChecked(true);
    else if (kind == OrdersKind() && RangeBtn)
        RangeBtn->setChecked(true);
    else if (kind == RecentKind())
        RecentBtn->setChecked(true);
}

// With all three kinds, 0 to 2 are known. Kind 0 turns all the edits off, and a kind of 5 either
// changes nothing or, under UnknownAsRecent, acts like 2.
void TRangeGroup::UpdateControls(int kind) {
    const bool known = kind >= 0 && kind <= RecentKind();
    if (!known && !FPolicy.UnknownAsRecent)
        return;
    const bool orders = kind == OrdersKind();
    const bool recent = kind == RecentKind() || !known;
    if (RangeBtn) {
        SetEditState(StartOrderBox, StartUpDown, orders);
        SetEditState(EndOrderBox, EndUpDown, orders);
    }
    SetEditState(RecentOrderBox, RecentUpDown, recent);
}

void TRangeGroup::SetEditState(QLineEdit* edit, TUpDown* upDown, bool on) {
    // An edit that is off keeps showing its number, readable on silver.
    SetControlEnabled(edit, on);
    if (!FPolicy.SilverUpDowns) {
        upDown->setEnabled(on);
        return;
    }
    SetControlEnabled(upDown, on);
    if (!on)
        SetPaletteColor(edit, QPalette::Base, ColorOf(Silver));
}

// Locking goes round the kind and disables whatever exists; unlocking has to go through
// UpdateControls so that the edits of the kinds not chosen stay off.
void TRangeGroup::SetLocked(bool locked) {
    for (QRadioButton* button : {AutoBtn, RangeBtn, RecentBtn})
        if (button)
            button->setEnabled(!locked);
    if (locked) {
        for (QLineEdit* edit : {StartOrderBox, EndOrderBox, RecentOrderBox})
            if (edit)
                edit->setEnabled(false);
        for (TUpDown* upDown : {StartUpDown, EndUpDown, RecentUpDown})
            if (upDown)
                upDown->setEnabled(false);
        return;
    }
    UpdateControls(Kind());
}

bool TRangeGroup::UpdateLimits(const THistory& history, int game) {
    SetLimits(history, game);
    return Clamp();
}

// Takes the first entry as the oldest draw and the last as the newest, so the list must be in draw
// order. Draws 5 to 7 give 5..7 for start and end but 1..3 for the latest draws, which are a
// count. The empty test comes first because an empty list has no entry to read.
void TRangeGroup::SetLimits(const THistory& history, int game) {
    const TNumList& list = game == 0 ? history.NumList3 : history.NumList4;
    const bool empty = list.Empty();
    const int oldest = empty ? 0 : list[0]->Order;
    const int newest = empty ? 0 : list.Last()->Order;
    for (TUpDown* upDown : {StartUpDown, EndUpDown})
        if (upDown)
            upDown->SetRange(oldest, newest);
    RecentUpDown->SetRange(empty ? 0 : 1, list.Count());
}

// The line break after each text keeps the edits apart: "1" and "23" must not look the same as
// "12" and "3". It also makes the result non-empty even when the edits are blank, so an empty
// FActivateWarned can mean that nothing was reported.
QString TRangeGroup::Texts() const {
    QString texts;
    for (const QLineEdit* edit : {StartOrderBox, EndOrderBox, RecentOrderBox})
        if (edit)
            texts += edit->text() + QLatin1Char('\n');
    return texts;
}

void TRangeGroup::ActivationLimits(const THistory& history, int game) {
    // Stops a nested call, such as one made when the window becomes active again around the
    // warning, from clamping and warning a second time.
    if (FClamping)
        return;
    if (!FActivateWarned.isEmpty() && Texts() == FActivateWarned)
        return;
    FClamping = true;
    const bool ok = UpdateLimits(history, game);
    FClamping = false;
    // Taken after clamping, since edits before the unreadable one may have been corrected; the
    // texts from before would not match at the next activation and the warning would come again. A
    // skipped activation leaves the limits unchanged too.
    FActivateWarned = ok ? QString() : Texts();
}

// With limits of 1..6500 for all three edits, a start of 7000 becomes 1 and an end of 0 becomes
// 6500. For the latest draws 7000 becomes 6500, and 0 becomes 1 or, without RecentBelowToMin,
// 6500. An edit that is empty or left out by the policy is passed over without a warning.
bool TRangeGroup::Clamp() {
    struct TRule {
        QLineEdit* Edit;
        const TUpDown* UpDown;
        int Kind; // 0 start, 1 end, 2 latest draws
    };
    const TRule rules[] = {
        {StartOrderBox, StartUpDown, 0}, {EndOrderBox, EndUpDown, 1}, {RecentOrderBox, RecentUpDown, 2}};
    for (const TRule& rule : rules) {
        if (!rule.Edit || rule.Edit->text().isEmpty())
            continue;
        int v = 0;
        if (!EditInteger(rule.Edit, v)) {
            Messages().Warning(BadItem);
            return false;
        }
        const int min = rule.UpDown->Min();
        const int max = rule.UpDown->Max();
        int fixed = v;
        // The order of the tests counts for the latest draws: -1 is also below the lower limit,
        // but must reach the upper one first.
        if (rule.Kind == 0 && (v == -1 || v < min || v > max))
            fixed = min;
        else if (rule.Kind == 1 && (v == -1 || v < min || v > max))
            fixed = max;
        else if (rule.Kind == 2 && (v == -1 || v > max))
            fixed = max;
        else if (rule.Kind == 2 && v < min)
            fixed = FPolicy.RecentBelowToMin ? min : max;
        // A number within the limits keeps its text as typed, and the edit sends no change signal.
        if (fixed != v)
            rule.Edit->setText(QString::number(fixed));
    }
    return true;
}

bool TRangeGroup::Read(bool strict, int& start, int& end, int& recent) const {
    struct TField {
        const QLineEdit* Edit;
        int& Value;
        int Lenient;
    };
    // Value refers to the caller's variable, so each number is stored as soon as it is read. In a
    // strict read of "5", "x" and "30", start is 5 and recent is not touched.
    const TField fields[] = {
        {StartOrderBox, start, -1}, {EndOrderBox, end, -1}, {RecentOrderBox, recent, 30}};
    for (const TField& f : fields) {
        if (f.Edit && EditInteger(f.Edit, f.Value))
            continue;
        // An edit the policy leaves out is no error even in a strict read; it goes on to its
        // lenient value.
        if (f.Edit && strict) {
            Messages().Warning(BadItem);
            return false;
        }
        f.Value = f.Lenient;
    }
    return true;
}

// Start and end are not compared when their edits do not exist, so any numbers passed for them
// count as held.
bool TRangeGroup::Holds(int start, int end, int recent) const {
    int s = 0, e = 0, r = 0;
    return (!StartOrderBox || (EditInteger(StartOrderBox, s) && s == start)) &&
           (!EndOrderBox || (EditInteger(EndOrderBox, e) && e == end)) && EditInteger(RecentOrderBox, r) &&
           r == recent;
}

// The numbers are written without a check against the limits; a later UpdateLimits or Clamp brings
// them inside.
void TRangeGroup::SetValues(int start, int end, int recent) {
    if (StartOrderBox)
        StartOrderBox->setText(QString::number(start));
    if (EndOrderBox)
        EndOrderBox->setText(QString::number(end));
    RecentOrderBox->setText(QString::number(recent));
}

// The answer comes from the up-down, not from the history, so it is as current as the last
// SetLimits. It is 0 as well when the policy has no end edit.
int TRangeGroup::NewestOrder() const {
    return EndUpDown ? EndUpDown->Max() : 0;
}

bool TRangeGroup::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            int value = 0;
            // Text that is no integer keeps the focus in the edit after the warning.
            if (!EditInteger(edit, value)) {
                Messages().Warning(BadItem);
            } else if (edit == StartOrderBox) {
                // The next control in tab order that can take the focus.
                QWidget* next = edit->nextInFocusChain();
                // The focus chain is a ring, so the search ends at the start edit itself if
                // nothing else can take the focus. Disabled and hidden controls are skipped
                // because setFocus would not move the focus to them.
                while (next != edit &&
                       !(next->isEnabled() && next->isVisible() && (next->focusPolicy() & Qt::TabFocus)))
                    next = next->nextInFocusChain();
                next->setFocus(Qt::TabFocusReason);
            } else if (FEnterTarget) {
                FEnterTarget->setFocus(Qt::TabFocusReason);
            }
            // Enter is used up here in each case, also after the warning or without an enter
            // target, so it reaches neither the edit nor a default button of the window.
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}
