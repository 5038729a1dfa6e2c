/*
 * Lays out the icon in its disabled look above a bold, enlarged, wrapping title, centred between
 * two stretches; the icon is also kept so callers can read it back.
 */
#include "EmptyStateView.h"

#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int iconSize = 48;

} // namespace

EmptyStateView::EmptyStateView(const QIcon& icon, const QString& title, QWidget* parent)
    : QWidget(parent), icon_(icon), title_(new QLabel(title)) {
    auto* picture = new QLabel;
    picture->setPixmap(icon.pixmap(iconSize, iconSize, QIcon::Disabled));
    picture->setAlignment(Qt::AlignCenter);

    QFont font = title_->font();
    // The title is 1.3 times the label's default point size: 10 pt becomes 13 pt.
    font.setPointSizeF(font.pointSizeF() * 1.3);
    font.setBold(true);
    title_->setFont(font);
    title_->setAlignment(Qt::AlignCenter);
    title_->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(picture);
    layout->addWidget(title_);
    layout->addStretch();
}

QString EmptyStateView::title() const {
    return title_->text();
}
