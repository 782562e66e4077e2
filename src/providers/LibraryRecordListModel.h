#pragma once

#include "providers/LibraryProvider.h"
#include "providers/RecordListModel.h"

// Shows one of the library's display lists and follows it whenever the library notifies.
template <typename Record, std::vector<std::shared_ptr<Record>> LibraryProvider::*displayList>
class LibraryRecordListModel : public RecordListModelOf<Record>
{
public:
    explicit LibraryRecordListModel(QObject *parent = nullptr) : RecordListModelOf<Record>(parent)
    {
        QObject::connect(LibraryProvider::i(), &LibraryProvider::changed, this, [this] { refresh(); });
        refresh();
    }

    void refresh() { this->show(LibraryProvider::i()->*displayList); }
};
