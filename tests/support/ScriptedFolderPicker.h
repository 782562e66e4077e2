#pragma once

#include "library/FolderPicker.h"

#include <QList>

// A folder picker that answers from a script (tests): each pick takes the next answer, none once
// the script is used up.
class ScriptedFolderPicker : public FolderPicker
{
public:
    explicit ScriptedFolderPicker(QList<std::optional<QString>> answers) : m_answers(std::move(answers)) {}

    QCoro::Task<std::optional<QString>> pickFolder() override
    {
        ++m_picks;
        co_return m_answers.isEmpty() ? std::nullopt : m_answers.takeFirst();
    }
    int picks() const { return m_picks; }

private:
    QList<std::optional<QString>> m_answers;
    int m_picks = 0;
};
