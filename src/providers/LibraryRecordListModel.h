#pragma once

#include "providers/LibraryProvider.h"
#include "providers/RecordListModel.h"

// Shows one of the library's display lists and follows it whenever the library notifies.
template <typename Record, const std::vector<std::shared_ptr<Record>> &(LibraryProvider::*displayList)() const>
class LibraryRecordListModel : public RecordListModelOf<Record>
{
public:
    explicit LibraryRecordListModel(const LibraryProvider &library, QObject *parent = nullptr)
        : RecordListModelOf<Record>(parent), m_library(library)
    {
        QObject::connect(&library, &LibraryProvider::changed, this, [this] { refresh(); });
        refresh();
    }

    void refresh() { this->show((m_library.*displayList)()); }

private:
    const LibraryProvider &m_library;
};
