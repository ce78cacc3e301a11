#include "ui/helpviewer.h"

#include "resources/artwork.h"
#include "ui/platform.h"

#include <QFile>
#include <QHBoxLayout>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

// The help pages are compiled into this library; a static library has to register them itself.
static void initHelpResources() {
    static bool done = false;
    if (!done) {
        Q_INIT_RESOURCE(help);
        done = true;
    }
}

bool THelpViewer::HasTopic(int topic) {
    // A topic is a page of the help's resources: a new page is a topic without a list to keep.
    initHelpResources();
    return topic > 0 && QFile::exists(QStringLiteral(":/help/topic%1.html").arg(topic));
}

QUrl THelpViewer::TopicUrl(int topic) {
    if (!HasTopic(topic))
        return QUrl(QStringLiteral("qrc:/help/contents.html"));
    return QUrl(QStringLiteral("qrc:/help/topic%1.html").arg(topic));
}

THelpViewer::THelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    initHelpResources();
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ ﾍﾙﾌﾟ"));
    setWindowIcon(WindowIcon());
    resize(560, 480);

    auto* contentsBtn = new QToolButton(this);
    contentsBtn->setObjectName(QStringLiteral("ContentsBtn"));
    contentsBtn->setText(QStringLiteral("目次(&C)"));
    contentsBtn->setIcon(ToolPicture(TToolPicture::Main));
    contentsBtn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FBackBtn = new QToolButton(this);
    FBackBtn->setObjectName(QStringLiteral("BackBtn"));
    FBackBtn->setText(QStringLiteral("戻る(&B)"));
    FForwardBtn = new QToolButton(this);
    FForwardBtn->setObjectName(QStringLiteral("ForwardBtn"));
    FForwardBtn->setText(QStringLiteral("進む(&F)"));
    FBackBtn->setEnabled(false);
    FForwardBtn->setEnabled(false);

    FBrowser = new QTextBrowser(this);
    FBrowser->setObjectName(QStringLiteral("HelpBrowser"));
    FBrowser->setOpenLinks(true);
    FBrowser->setOpenExternalLinks(false);

    auto* bar = new QHBoxLayout;
    bar->addWidget(contentsBtn);
    bar->addWidget(FBackBtn);
    bar->addWidget(FForwardBtn);
    bar->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(FBrowser);

    connect(contentsBtn, &QToolButton::clicked, this, [this] { FBrowser->setSource(TopicUrl(0)); });
    connect(FBackBtn, &QToolButton::clicked, FBrowser, &QTextBrowser::backward);
    connect(FForwardBtn, &QToolButton::clicked, FBrowser, &QTextBrowser::forward);
    connect(FBrowser, &QTextBrowser::backwardAvailable, FBackBtn, &QToolButton::setEnabled);
    connect(FBrowser, &QTextBrowser::forwardAvailable, FForwardBtn, &QToolButton::setEnabled);
    // Placed as the other windows are: no larger than its screen with its frame, and centred on it,
    // instead of wherever the window system puts a new window (off the screen under wine).
    PlaceWindow(this, true, 0, 0);
}

void THelpViewer::ShowTopic(int topic) {
    FBrowser->setSource(TopicUrl(topic));
    ShowAndRaise(this);
}

QUrl THelpViewer::CurrentPage() const {
    return FBrowser->source();
}
QString THelpViewer::CurrentTitle() const {
    return FBrowser->documentTitle();
}
QString THelpViewer::CurrentText() const {
    return FBrowser->toPlainText();
}
