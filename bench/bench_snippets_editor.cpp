#include "BenchHistory.h"
#include "EditableListPane.h"
#include "SnippetsEditorView.h"
#include "Storage.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The editor open on a new snippet of the given content, over a history of 1000 entries of
// which 20 are screenshots: the store the write goes to is as large as a heavy user's.
std::unique_ptr<SnippetsEditorView> editorOnNewSnippet(const QString& content) {
    BenchHistory::seed(1000, 50);
    for (const SnippetFolder& folder : Storage::shared().snippetFolders())
        Storage::shared().deleteFolder(*folder.id);
    auto view = std::make_unique<SnippetsEditorView>();
    view->resize(720, 460);
    view->show();
    view->folderPane()->addButton()->click();
    view->snippetPane()->addButton()->click();
    view->contentEditor()->setPlainText(content);
    return view;
}

// One keystroke in the title field: typed, shown in the snippet row and written to the store, all
// on the main thread. Keys and backspaces in turn keep the title's length.
void BM_SnippetTitleKeystroke(benchmark::State& state) {
    const auto view = editorOnNewSnippet(QStringLiteral("С уважением,\nкоманда Korvela"));
    QLineEdit* title = view->titleField();
    int keystroke = 0;
    for (auto _ : state) {
        if (keystroke++ % 2)
            title->backspace();
        else
            title->insert(QStringLiteral("ы"));
    }
}
BENCHMARK(BM_SnippetTitleKeystroke)->Unit(benchmark::kMillisecond)->UseRealTime();

// One keystroke at the end of a content of the given size in KiB; the whole snippet is written
// each time.
void BM_SnippetContentKeystroke(benchmark::State& state) {
    const QString line = QStringLiteral("Строка сниппета, snippet line %1\n");
    QString content;
    while (content.size() * 2 < state.range(0) * 1024)
        content += line.arg(content.size());
    const auto view = editorOnNewSnippet(content);
    QPlainTextEdit* editor = view->contentEditor();
    editor->moveCursor(QTextCursor::End);
    int keystroke = 0;
    for (auto _ : state) {
        if (keystroke++ % 2)
            editor->textCursor().deletePreviousChar();
        else
            editor->insertPlainText(QStringLiteral("ы"));
    }
}
BENCHMARK(BM_SnippetContentKeystroke)
    ->Arg(1)
    ->Arg(64)
    ->Arg(4096)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
