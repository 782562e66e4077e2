#pragma once

#include "library/FolderPicker.h"

#include <QPointer>

class QQmlEngine;

// The folder picker of the app: the FolderPickerDialog view, opened over the application's window in
// the user's Music folder (else home).
class QmlFolderPicker : public FolderPicker
{
public:
    explicit QmlFolderPicker(QQmlEngine *engine) : m_engine(engine) {}
    QCoro::Task<std::optional<QString>> pickFolder() override;

private:
    QPointer<QQmlEngine> m_engine;
};
