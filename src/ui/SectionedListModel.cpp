/*
 * Joins the rows of several source models into one flat list with a title row before each section
 * that has rows. The layout (title rows, source row counts, total) is cached, and both `data` and
 * the signals translate positions through it. A source's "about to" signal is translated with the
 * old layout; its "done" signal goes to `endChange`, which renews the layout before ending the
 * change. Insertions and removals in a source stay insertions and removals here, while moves and
 * resets become resets. The sources are held by plain pointer and read on demand, so they have to
 * outlive their use here.
 */
#include "ui/SectionedListModel.h"

namespace {
QByteArray prefixed(const QString &prefix, const QByteArray &name)
{
    if (prefix.isEmpty() || name.isEmpty())
        return name;
    return prefix.toUtf8() + name.left(1).toUpper() + name.mid(1);
}

enum OwnRole {
    kindRole = Qt::UserRole + 1,
    titleRole,
    sourceRowRole,
    firstSourceRole,
};
}

SectionedListModel::SectionedListModel(std::vector<Section> sections, QObject *parent)
    : RecordListModel(parent), m_sections(std::move(sections))
{
    // The role table is built once, here: a role name that a source adds later does not appear.
    m_roleNames = {{kindRole, "kind"}, {titleRole, "title"}, {sourceRowRole, "sourceRow"}};
    // Numbers are given in the order the sources' hashes iterate, so only the names are
    // dependable, not which number a name gets.
    int nextRole = firstSourceRole;
    for (int section = 0; section < int(m_sections.size()); ++section) {
        const Section &shown = m_sections[size_t(section)];
        QAbstractItemModel *source = shown.source;
        const QHash<int, QByteArray> names = source->roleNames();
        for (auto it = names.begin(); it != names.end(); ++it) {
            // Qt's standard roles are left out: several sources may carry the same ones, and their
            // names would collide here.
            if (it.key() < Qt::UserRole)
                continue;
            const QByteArray name = prefixed(shown.prefixesRoles ? shown.kind : QString(), it.value());
            Q_ASSERT_X(!m_roleNames.values().contains(name), "SectionedListModel", "a role name is shared");
            m_sourceRoles.insert(nextRole, {section, it.key()});
            m_roleNames.insert(nextRole++, name);
        }
        connectSource(section);
    }
    m_titleRows.resize(m_sections.size(), -1);
    m_sourceRowCounts.resize(m_sections.size(), 0);
    layOut();
}

void SectionedListModel::connectSource(int section)
{
    QAbstractItemModel *source = m_sections[size_t(section)].source;
    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this, section](const QModelIndex &, int first, int last) { beginInsert(section, first, last); });
    connect(source, &QAbstractItemModel::rowsInserted, this, [this] { endChange(&SectionedListModel::endInsertRows); });
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this, section](const QModelIndex &, int first, int last) { beginRemove(section, first, last); });
    connect(source, &QAbstractItemModel::rowsRemoved, this, [this] { endChange(&SectionedListModel::endRemoveRows); });
    const auto reset = [this] { endChange(&SectionedListModel::endResetModel); };
    // A move keeps the row count but changes which record each row shows; it is announced as a
    // reset instead of being translated into a move.
    connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this, &SectionedListModel::beginResetModel);
    connect(source, &QAbstractItemModel::rowsMoved, this, reset);
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, &SectionedListModel::beginResetModel);
    connect(source, &QAbstractItemModel::modelReset, this, reset);
    connect(source, &QAbstractItemModel::dataChanged, this,
            [this, section](const QModelIndex &first, const QModelIndex &last, const QList<int> &roles) {
                passOnDataChanged(section, first, last, roles);
            });
}

int SectionedListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

void SectionedListModel::beginInsert(int section, int first, int last)
{
    const int title = titleRow(section);
    if (title < 0) {
        // The section was empty, so its title appears along with its rows. Inserting source rows 0
        // to 1 at start 3 announces rows 3 to 5: the title and two rows.
        const int start = startOf(section);
        beginInsertRows({}, start, start + 1 + last - first);
    } else {
        beginInsertRows({}, title + 1 + first, title + 1 + last);
    }
}

void SectionedListModel::beginRemove(int section, int first, int last)
{
    const int title = titleRow(section);
    // The stored count is still the one before the removal. When the range covers all of it, the
    // title goes too: with the title at 3 and source rows 0 to 1 removed, rows 3 to 5 go.
    if (last - first + 1 == m_sourceRowCounts[size_t(section)])
        beginRemoveRows({}, title, title + 1 + last);
    else
        beginRemoveRows({}, title + 1 + first, title + 1 + last);
}

void SectionedListModel::endChange(void (QAbstractItemModel::*end)())
{
    const int countBefore = m_rowCount;
    // The layout has to be renewed before the change is ended, because views ask for the row count
    // and data as soon as the end is signalled.
    layOut();
    (this->*end)();
    if (m_rowCount != countBefore)
        Q_EMIT countChanged();
}

void SectionedListModel::layOut()
{
    int row = 0;
    // Sections with 2, 0 and 3 source rows get their titles at 0, -1 and 3, and the total is 7.
    for (size_t section = 0; section < m_sections.size(); ++section) {
        const int sourceRows = m_sections[section].source->rowCount();
        m_sourceRowCounts[section] = sourceRows;
        m_titleRows[section] = sourceRows > 0 ? row : -1;
        if (sourceRows > 0)
            row += 1 + sourceRows;
    }
    m_rowCount = row;
}

int SectionedListModel::startOf(int section) const
{
    int start = 0;
    // The last earlier section that has rows decides: the new title goes right after its final
    // row, or to row 0 when no earlier section has any.
    for (size_t before = 0; before < size_t(section); ++before)
        if (m_titleRows[before] >= 0)
            start = m_titleRows[before] + 1 + m_sourceRowCounts[before];
    return start;
}

int SectionedListModel::titleRow(int section) const
{
    return m_titleRows[size_t(section)];
}

SectionedListModel::Place SectionedListModel::placeOf(int row) const
{
    Place place;
    for (int section = 0; section < int(m_sections.size()); ++section) {
        const int title = titleRow(section);
        // Later sections overwrite earlier matches, so the last title at or above the row wins.
        // With titles at 0 and 3, row 5 gives section 1, source row 1; row 3 gives source row -1,
        // the title itself.
        if (title >= 0 && title <= row)
            place = {section, row - title - 1};
    }
    return place;
}

QVariant SectionedListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Place place = placeOf(index.row());
    switch (role) {
    case kindRole:
        return place.sourceRow < 0 ? QStringLiteral("title") : m_sections[size_t(place.section)].kind;
    case titleRole:
        return m_sections[size_t(place.section)].title;
    case sourceRowRole:
        return place.sourceRow;
    default:
        break;
    }
    const auto sourceRole = m_sourceRoles.constFind(role);
    // A source role belongs to one section only; rows of other sections and title rows answer
    // undefined for it.
    if (place.sourceRow < 0 || sourceRole == m_sourceRoles.cend() || sourceRole->first != place.section)
        return {};
    const QAbstractItemModel *source = m_sections[size_t(place.section)].source;
    return source->data(source->index(place.sourceRow, 0), sourceRole->second);
}

QHash<int, QByteArray> SectionedListModel::roleNames() const
{
    return m_roleNames;
}

void SectionedListModel::passOnDataChanged(int section, const QModelIndex &first, const QModelIndex &last,
                                           const QList<int> &roles)
{
    const int title = titleRow(section);
    // Without a title the section has no rows in this list, so there is nothing to announce.
    if (title < 0)
        return;
    QList<int> ownRoles;
    for (auto it = m_sourceRoles.cbegin(); it != m_sourceRoles.cend(); ++it)
        if (it->first == section && (roles.isEmpty() || roles.contains(it->second)))
            ownRoles.append(it.key());
    // An empty role list means "all roles" to Qt. It is passed on as empty, but when the source
    // names roles that have no counterpart here, nothing is sent, as an empty list would then
    // announce everything.
    if (!ownRoles.isEmpty())
        Q_EMIT dataChanged(index(title + 1 + first.row()), index(title + 1 + last.row()),
                           roles.isEmpty() ? QList<int>{} : ownRoles);
}
