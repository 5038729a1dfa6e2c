#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>

class QListWidget;
class QToolButton;

// One list pane of the snippet editor: a list of records with single selection above a thin
// divider and a bar with a plus and a minus button at its leading edge. The rows stand for
// records by their ids; the pane only shows them and reports what the user chose.
class EditableListPane : public QWidget {
    Q_OBJECT
public:
    // A row: the record's id (absent for a record that was never stored) and its text.
    using Row = std::pair<std::optional<qint64>, QString>;

    EditableListPane(int minimumWidth, int maximumWidth, QWidget* parent = nullptr);

    // Replaces every row and selects the first whose id is the given one.
    void setRows(const QList<Row>& rows, std::optional<qint64> selectedID);
    void setRowText(qsizetype row, const QString& text);
    void select(std::optional<qint64> id);

    QListWidget* list() const { return list_; }
    QToolButton* addButton() const { return addButton_; }
    QToolButton* removeButton() const { return removeButton_; }

signals:
    // The user chose a row (its id) or cleared the selection (absent); never sent for a change
    // the program makes.
    void selectionChanged(std::optional<qint64> id);

private:
    void userChangedSelection();

    QListWidget* list_;
    QToolButton* addButton_;
    QToolButton* removeButton_;
};
