/*
 * Joins several source models into one flat list in which each section with rows starts with a
 * title row. rebuild computes where the titles stand, and placeOf turns a row back into a section
 * and source row using those positions. Data is not copied: data() asks the source at the time of
 * the call. Inserted, removed, moved or reset source rows cause a full rebuild, while changed data
 * is passed on with shifted rows.
 */
#include "providers/SectionedListModel.h"

namespace {
// Joins prefix and name in camel case: "album" and "name" give "albumName". An empty prefix leaves
// the name as it is.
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
    m_roleNames = {{kindRole, "kind"}, {titleRole, "title"}, {sourceRowRole, "sourceRow"}};
    int nextRole = firstSourceRole;
    // Sources may use the same role numbers, so each source role gets a new number here, and
    // m_sourceRoles maps it back to its section and original role. The numbers follow hash order,
    // so find a role by its name.
    for (int section = 0; section < int(m_sections.size()); ++section) {
        const Section &shown = m_sections[size_t(section)];
        QAbstractItemModel *source = shown.source;
        const QHash<int, QByteArray> names = source->roleNames();
        for (auto it = names.begin(); it != names.end(); ++it) {
            // Built-in roles such as Qt::DisplayRole are not carried over.
            if (it.key() < Qt::UserRole)
                continue;
            const QByteArray name = prefixed(shown.prefixesRoles ? shown.kind : QString(), it.value());
            Q_ASSERT_X(!m_roleNames.values().contains(name), "SectionedListModel", "a role name is shared");
            m_sourceRoles.insert(nextRole, {section, it.key()});
            m_roleNames.insert(nextRole++, name);
        }
        connect(source, &QAbstractItemModel::rowsInserted, this, &SectionedListModel::rebuild);
        connect(source, &QAbstractItemModel::rowsRemoved, this, &SectionedListModel::rebuild);
        connect(source, &QAbstractItemModel::rowsMoved, this, &SectionedListModel::rebuild);
        connect(source, &QAbstractItemModel::modelReset, this, &SectionedListModel::rebuild);
        connect(source, &QAbstractItemModel::dataChanged, this,
                [this, section](const QModelIndex &first, const QModelIndex &last, const QList<int> &roles) {
                    passOnDataChanged(section, first, last, roles);
                });
    }
    // rebuild writes to m_titleRows by section, so it must have its full size first.
    m_titleRows.resize(m_sections.size(), -1);
    rebuild();
}

int SectionedListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

// Lays the sections out one after another. Sources with 2, 0 and 3 rows put titles at 0, -1 and 3
// and give 7 rows in total; -1 marks an empty section, which shows no title.
void SectionedListModel::rebuild()
{
    beginResetModel();
    int row = 0;
    for (size_t section = 0; section < m_sections.size(); ++section) {
        const int sourceRows = m_sections[section].source->rowCount();
        m_titleRows[section] = sourceRows > 0 ? row : -1;
        if (sourceRows > 0)
            row += 1 + sourceRows;
    }
    const bool countChanges = row != m_rowCount;
    m_rowCount = row;
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

int SectionedListModel::titleRow(int section) const
{
    return m_titleRows[size_t(section)];
}

// The last section whose title is at or above the row holds it. With titles at 0, -1 and 3, row 4
// is source row 0 of section 2, and row 3 gives source row -1, the title itself.
SectionedListModel::Place SectionedListModel::placeOf(int row) const
{
    Place place;
    for (int section = 0; section < int(m_sections.size()); ++section) {
        const int title = titleRow(section);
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
    // A title row has no source row, and a role of another section has no value here; both give an
    // empty value.
    if (place.sourceRow < 0 || sourceRole == m_sourceRoles.cend() || sourceRole->first != place.section)
        return {};
    const QAbstractItemModel *source = m_sections[size_t(place.section)].source;
    return source->data(source->index(place.sourceRow, 0), sourceRole->second);
}

QHash<int, QByteArray> SectionedListModel::roleNames() const
{
    return m_roleNames;
}

// Shifts the source rows past the title: with the title at 3, source row 0 is row 4. An empty role
// list means that all roles changed and is passed on empty; named roles are translated, and
// nothing is signalled if none of them is carried over.
void SectionedListModel::passOnDataChanged(int section, const QModelIndex &first, const QModelIndex &last,
                                           const QList<int> &roles)
{
    const int title = titleRow(section);
    if (title < 0)
        return;
    QList<int> ownRoles;
    for (auto it = m_sourceRoles.cbegin(); it != m_sourceRoles.cend(); ++it)
        if (it->first == section && (roles.isEmpty() || roles.contains(it->second)))
            ownRoles.append(it.key());
    if (!ownRoles.isEmpty())
        Q_EMIT dataChanged(index(title + 1 + first.row()), index(title + 1 + last.row()),
                           roles.isEmpty() ? QList<int>{} : ownRoles);
}
