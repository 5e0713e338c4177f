#include "bubble_accessible.h"

#include "Unit2.h"
#include "click_area.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPlainTextEdit>

namespace {

// The bubble's parts are looked up by name, not through its members: a reader
// may ask for the bubble while it is still being built, before they are set.
QPlainTextEdit* textBox(const QWidget* bubble) {
    return bubble->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"), Qt::FindDirectChildrenOnly);
}

// Tells readers about each line the text box takes.
void followLines(QWidget* bubble, QPlainTextEdit* box) {
    QObject::connect(box, &QPlainTextEdit::textChanged, bubble, [bubble] {
        // Readers keep the name they were last told; a new line renames the
        // bubble, also while it is hidden, before it comes in.
        QAccessibleEvent renamed(bubble, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
        // A line put in while the bubble is already in (the tray's "next
        // line") maps nothing: tell readers it is shown anew, so that the
        // new line is spoken as well. Otherwise showing it will tell.
        if (bubble->isVisible()) {
            QAccessibleEvent shown(bubble, QAccessible::ObjectShow);
            QAccessible::updateAccessibility(&shown);
        }
    });
}

class BubbleAccessible : public QAccessibleWidget {
public:
    explicit BubbleAccessible(QWidget* bubble)
        : QAccessibleWidget(bubble, QAccessible::Notification) {
        follow();
    }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        follow();
        const QPlainTextEdit* box = textBox(widget());
        return box ? box->toPlainText() : QString();
    }

private:
    void follow() const {
        if (following_)
            return;
        if (QPlainTextEdit* box = textBox(widget())) {
            followLines(widget(), box);
            following_ = true;
        }
    }

    mutable bool following_ = false;
};

// The chevron is what closes the bubble: a button for readers, which they
// can press, rather than a label they would read out with every line.
class ChevronAccessible : public QAccessibleWidget {
public:
    explicit ChevronAccessible(ClickArea* chevron)
        : QAccessibleWidget(chevron, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction())
            emit static_cast<ClickArea*>(widget())->clicked();
    }
};

} // namespace

QAccessibleInterface* bubbleAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("TForm2")) {
        if (auto* bubble = qobject_cast<TForm2*>(object))
            return new BubbleAccessible(bubble);
    } else if (className == QLatin1String("ClickArea")) {
        auto* label = qobject_cast<ClickArea*>(object);
        if (label && label->objectName() == QLatin1String("Label2") &&
            qobject_cast<TForm2*>(label->parent()))
            return new ChevronAccessible(label);
    } else if (className == QLatin1String("QLabel")) {
        // The picture: an image to readers, not a label they would read out.
        auto* picture = qobject_cast<QWidget*>(object);
        if (picture && picture->objectName() == QLatin1String("Image1") &&
            qobject_cast<TForm2*>(picture->parent()))
            return new QAccessibleWidget(picture, QAccessible::Graphic);
    }
    return nullptr;
}

void installBubbleAccessibility() {
    QAccessible::installFactory(bubbleAccessibleFactory);
}
