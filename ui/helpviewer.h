#pragma once
// The in-program help: a window showing the program's Japanese help pages (the contents and one topic
// per window and settings page), with contents, back and forward buttons.

#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QToolButton;

class THelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit THelpViewer(QWidget* parent = nullptr);

    // The page of a topic: 0 the contents, 1001..1003 the working windows, 2000..2005 the settings
    // dialog. An unknown topic shows the contents.
    static QUrl TopicUrl(int topic);
    static bool HasTopic(int topic);
    // Shows the window at the topic and brings it to the front.
    void ShowTopic(int topic);

    QUrl CurrentPage() const;
    QString CurrentTitle() const;
    QString CurrentText() const;

private:
    QTextBrowser* FBrowser = nullptr;
    QToolButton* FBackBtn = nullptr;
    QToolButton* FForwardBtn = nullptr;
};
