/*
 * Shows a shield icon and a text for whether auto-paste is allowed, with a button that asks the
 * system for permission; setTrusted sets all three and can be called again when the state changes.
 */
#include "AccessibilityRow.h"

#include "PasteService.h"
#include "SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

AccessibilityRow::AccessibilityRow(bool trusted, QWidget* parent)
    : QWidget(parent), symbol_(new QLabel(this)), text_(new QLabel(this)),
      request_(new QPushButton(QStringLiteral("Разрешить…"), this)) {
    symbol_->setObjectName(QStringLiteral("symbol"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(symbol_, 0, Qt::AlignVCenter);
    row->addWidget(text_, 0, Qt::AlignVCenter);
    row->addWidget(request_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    // The button only asks; the row learns nothing from it, so the shown state changes only when
    // setTrusted is called again.
    connect(request_, &QPushButton::clicked, this, [] { PasteService::requestAccessibility(); });
    setTrusted(trusted);
}

void AccessibilityRow::setTrusted(bool trusted) {
    // The pixmap is taken at the style's small icon size for this widget.
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    const QIcon symbol = SymbolIcon::icon(trusted ? SymbolIcon::Symbol::trustedShield
                                                  : SymbolIcon::Symbol::untrustedShield);
    symbol_->setPixmap(symbol.pixmap(size, size));
    text_->setText(trusted ? QStringLiteral("Автовставка разрешена")
                           : QStringLiteral("Автовставка отключена"));
    // The request button is hidden once permission is granted.
    request_->setVisible(!trusted);
}
