#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

// Asks the user for a folder: the chosen folder's path, or none when the user cancels.
class FolderPicker
{
public:
    virtual ~FolderPicker() = default;
    virtual QCoro::Task<std::optional<QString>> pickFolder() = 0;
};
