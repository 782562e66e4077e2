#pragma once

#include "ui/RecordListModel.h"

#include <QHash>
#include <QVariant>

#include <functional>

// Shows the list its source gives, in rows of `Roles`, as it was at the last `refresh`.
template <typename Record, typename Roles>
class SourcedListModel : public RecordListModelOf<Record>
{
public:
    using List = typename RecordListModelOf<Record>::List;
    using Source = std::function<const List &()>;

    explicit SourcedListModel(Source source, QObject *parent = nullptr)
        : RecordListModelOf<Record>(parent), m_source(std::move(source))
    {
        refresh();
    }

    void refresh() { this->show(m_source()); }

    QVariant data(const QModelIndex &index, int role) const override
    {
        const Record *record = this->recordAt(index);
        return record ? Roles::data(*record, role) : QVariant();
    }
    QHash<int, QByteArray> roleNames() const override { return Roles::names(); }

private:
    Source m_source;
};
