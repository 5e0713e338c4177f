#include "bubble_accessible.h"

#include "Unit2.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPlainTextEdit>

namespace {

class BubbleAccessible : public QAccessibleWidget {
public:
    explicit BubbleAccessible(TForm2* bubble)
        : QAccessibleWidget(bubble, QAccessible::Notification), bubble_(bubble) {
        QObject::connect(bubble->Memo1, &QPlainTextEdit::textChanged, bubble, [bubble] {
            // Readers keep the name they were last told; a new line renames
            // the bubble, also while it is hidden, before it comes in.
            QAccessibleEvent renamed(bubble, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&renamed);
            // A line put in while the bubble is already in (the tray's "next
            // line") maps nothing: tell readers it is shown anew, so that
            // the new line is spoken as well. Otherwise showing it will tell.
            if (bubble->isVisible()) {
                QAccessibleEvent shown(bubble, QAccessible::ObjectShow);
                QAccessible::updateAccessibility(&shown);
            }
        });
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return bubble_->Memo1->toPlainText();
        return QAccessibleWidget::text(t);
    }

private:
    TForm2* bubble_;
};

} // namespace

QAccessibleInterface* bubbleAccessibleFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("TForm2"))
        return nullptr;
    if (auto* bubble = qobject_cast<TForm2*>(object))
        return new BubbleAccessible(bubble);
    return nullptr;
}

void installBubbleAccessibility() {
    QAccessible::installFactory(bubbleAccessibleFactory);
}
