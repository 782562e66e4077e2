#pragma once

#include <QAbstractListModel>

#include <algorithm>
#include <functional>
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

// Shows a list of shared records. Each `show` compares the new list with the rows shown, pointer by
// pointer from both ends, and signals the narrowest change: nothing for the same records, rows
// inserted or removed in one place, changed data over the rows that differ (a sort), and for a list
// changed in several places (a filter) changed data over the rows both lists have plus the difference
// inserted or removed after them; never a reset. So a view keeps its delegates and its scroll
// position, and an unchanged 100 000-row list costs one pass over pointers.
// The rows are a copy of the pointers: a list changed without notification never lets the view read
// past its end. A field changed in place is announced by its owner through `announceRows`.
template <typename Record>
class RecordListModelOf : public RecordListModel
{
public:
    using List = std::vector<std::shared_ptr<Record>>;
    using RecordListModel::RecordListModel;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }

    // Signals changed `roles` (all when empty) on each run of rows whose record matches.
    void announceRows(const std::function<bool(const Record &)> &matches, const QList<int> &roles = {})
    {
        int runStart = -1;
        for (int row = 0; row <= int(m_rows.size()); ++row) {
            const bool inRun = row < int(m_rows.size()) && matches(*m_rows[size_t(row)]);
            if (inRun && runStart < 0)
                runStart = row;
            if (!inRun && runStart >= 0) {
                Q_EMIT dataChanged(index(runStart), index(row - 1), roles);
                runStart = -1;
            }
        }
    }
    void announceRecord(const Record *record, const QList<int> &roles = {})
    {
        announceRows([record](const Record &row) { return &row == record; }, roles);
    }

protected:
    const List &rows() const { return m_rows; }

    const Record *recordAt(const QModelIndex &index) const { return recordPtrAt(index).get(); }
    const std::shared_ptr<Record> &recordPtrAt(const QModelIndex &index) const
    {
        static const std::shared_ptr<Record> none;
        return checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
                   ? m_rows[size_t(index.row())]
                   : none;
    }

    // Answers whether the rows changed.
    bool show(const List &next)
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
        if (removed == 0 && added == 0)
            return false;

        // The rows that differ keep their places and take their new records; only the difference
        // in count is inserted or removed, after them. A view keeps every delegate it can. The rows
        // around an insertion or removal are still the old ones while it is announced.
        const int kept = std::min(removed, added);
        const auto keptEnd = [&](List &rows) { return rows.begin() + first + kept; };
        if (added > removed) {
            beginInsertRows({}, first + kept, first + added - 1);
            m_rows.insert(keptEnd(m_rows), next.begin() + first + kept, next.begin() + first + added);
            endInsertRows();
        } else if (removed > added) {
            beginRemoveRows({}, first + kept, first + removed - 1);
            m_rows.erase(keptEnd(m_rows), m_rows.begin() + first + removed);
            endRemoveRows();
        }
        if (kept > 0) {
            std::copy(next.begin() + first, next.begin() + first + kept, m_rows.begin() + first);
            Q_EMIT dataChanged(index(first), index(first + kept - 1));
        }
        if (oldSize != newSize)
            Q_EMIT countChanged();
        return true;
    }

private:
    List m_rows;
};
