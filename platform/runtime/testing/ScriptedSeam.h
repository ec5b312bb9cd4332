#pragma once
// A modal seam for tests: it installs itself for its lifetime (restoring the previous seam
// afterwards), records every question asked and answers from queues the test fills.
//
//   rt::test::ScriptedSeam seam;
//   seam.answerMessage(rt::vbYes);
//   seam.onDialog([](QDialog& d) { d.findChild<QLineEdit*>("txtName")->setText("x"); d.accept(); });
//   ... code under test ...
//   EXPECT_EQ(seam.messages.at(0).prompt, "...");
//
// With its queue empty a message box is answered with its default button, a file dialog is
// cancelled and a dialog is closed as cancelled; the question is recorded all the same.
#include "platform/runtime/ModalSeam.h"
#include "platform/runtime/MsgBox.h"

#include <QCoreApplication>
#include <QDialog>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace rt::test {

struct AskedMessage {
    QString prompt;
    int buttons = 0;  // the whole style value: buttons + icon + default button
    QString title;
    int answer = 0;   // what the seam answered

    int icon() const { return msgBoxIcon(buttons); }
};

struct AskedFile {
    bool save = false;
    FileDialogRequest request;
    std::optional<QString> answer;
};

struct ShownDialog {
    QString className;   // the dialog's C++ class (its meta-object's name)
    QString objectName;
    int result = 0;
};

class ScriptedSeam : public ModalSeam {
public:
    using DialogHandler = std::function<void(QDialog&)>;

    ScriptedSeam() : m_previous(setModalSeam(this)) {}
    ~ScriptedSeam() override { setModalSeam(m_previous); }
    ScriptedSeam(const ScriptedSeam&) = delete;
    ScriptedSeam& operator=(const ScriptedSeam&) = delete;

    // Queue answers, used in order.
    void answerMessage(int answer) { m_messageAnswers.push_back(answer); }
    void answerFile(const QString& path) { m_fileAnswers.emplace_back(path); }
    void cancelFile() { m_fileAnswers.emplace_back(std::nullopt); }
    // The handler gets the dialog shown and may fill its fields and accept() or reject() it.
    void onDialog(DialogHandler handler) { m_dialogHandlers.push_back(std::move(handler)); }

    // Everything asked, in order.
    std::vector<AskedMessage> messages;
    std::vector<AskedFile> files;
    std::vector<ShownDialog> dialogs;

    // Answers queued but never asked for (a test may expect none are left).
    std::size_t pendingAnswers() const {
        return m_messageAnswers.size() + m_fileAnswers.size() + m_dialogHandlers.size();
    }

    int messageBox(const QString& prompt, int buttons, const QString& title) override {
        const int answer = take(m_messageAnswers).value_or(msgBoxDefaultAnswer(buttons));
        messages.push_back({prompt, buttons, title, answer});
        return answer;
    }

    std::optional<QString> openFileName(const FileDialogRequest& request) override { return file(false, request); }
    std::optional<QString> saveFileName(const FileDialogRequest& request) override { return file(true, request); }

    int execDialog(QDialog& dialog) override {
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        QCoreApplication::processEvents();
        if (auto handler = take(m_dialogHandlers))
            (*handler)(dialog);
        if (dialog.isVisible())
            dialog.reject();  // a dialog the test leaves open counts as cancelled
        dialogs.push_back({QString::fromLatin1(dialog.metaObject()->className()), dialog.objectName(),
                           dialog.result()});
        return dialog.result();
    }

private:
    template <typename T>
    static std::optional<T> take(std::deque<T>& queue) {
        if (queue.empty())
            return std::nullopt;
        T front = std::move(queue.front());
        queue.pop_front();
        return front;
    }

    std::optional<QString> file(bool save, const FileDialogRequest& request) {
        const std::optional<QString> answer = take(m_fileAnswers).value_or(std::nullopt);
        files.push_back({save, request, answer});
        return answer;
    }

    ModalSeam* m_previous;
    std::deque<int> m_messageAnswers;
    std::deque<std::optional<QString>> m_fileAnswers;
    std::deque<DialogHandler> m_dialogHandlers;
};

} // namespace rt::test
