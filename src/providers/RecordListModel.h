#pragma once

#include <QAbstractListModel>

#include <algorithm>
#include <memory>
#include <vector>

// A list model with a count that QML can bind to.
class RecordListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using QAbstractListModel::QAbstractListModel;
    int count() const { return rowCount(); }

Q_SIGNALS:
    void countChanged();
};

// Shows a list of shared records. Each `show` compares the new list with the rows shown and signals
// the narrowest change: rows inserted or removed in one place, or changed data (a sort, a field set
// in place), and a reset only when the list changed in several places at once; so a view of a
// 100 000-row list keeps its delegates and scroll position. The rows are a copy of the pointers: a
// list changed without notification never lets the view read past its end.
template <typename Record>
class RecordListModelOf : public RecordListModel
{
public:
    using List = std::vector<std::shared_ptr<Record>>;
    using RecordListModel::RecordListModel;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }

protected:
    const Record *recordAt(const QModelIndex &index) const
    {
        return checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
                   ? m_rows[size_t(index.row())].get()
                   : nullptr;
    }

    void show(const List &next)
    {
        const size_t oldSize = m_rows.size();
        const size_t newSize = next.size();
        const size_t shorter = std::min(oldSize, newSize);
        size_t prefix = 0;
        while (prefix < shorter && m_rows[prefix] == next[prefix])
            ++prefix;
        size_t suffix = 0;
        while (suffix < shorter - prefix && m_rows[oldSize - 1 - suffix] == next[newSize - 1 - suffix])
            ++suffix;
        const int first = int(prefix);
        const int removed = int(oldSize - prefix - suffix);
        const int added = int(newSize - prefix - suffix);

        if (removed > 0 && added > 0 && removed != added) {
            beginResetModel();
            m_rows = next;
            endResetModel();
        } else {
            if (added > removed)
                beginInsertRows({}, first, first + added - 1);
            else if (removed > added)
                beginRemoveRows({}, first, first + removed - 1);
            if (added > 0 || removed > 0)
                m_rows = next;
            if (added > removed)
                endInsertRows();
            else if (removed > added)
                endRemoveRows();
            // Fields of the shown records may have changed in place.
            if (!m_rows.empty())
                Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
        }
        if (oldSize != newSize)
            Q_EMIT countChanged();
    }

private:
    List m_rows;
};
