#pragma once

#include "ui/RecordListModel.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

// Several list models one after another, each under a title row of its own, in one list for one
// view: a section without rows has no title either. Every row carries "kind" ("title" for a title
// row, else its section's kind), "title" (its section's) and "sourceRow" (-1 on a title row). The
// other roles come from the sources under their own names, or behind the section's kind where the
// section asks for it ("artist" makes "name" "artistName"), so that no two share a name. A change
// of rows in a source rebuilds the list; a change of data is passed on to the rows it concerns.
class SectionedListModel : public RecordListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the holders")

public:
    struct Section
    {
        QString title;
        QString kind;
        QAbstractItemModel *source;
        bool prefixesRoles = false;
    };

    explicit SectionedListModel(std::vector<Section> sections, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Place
    {
        int section = -1;
        // -1 for the title row.
        int sourceRow = -1;
    };
    Place placeOf(int row) const;
    // The row of a section's title; its rows follow.
    int titleRow(int section) const;
    // The row a section's title takes when the section gains rows.
    int startOf(int section) const;
    void connectSource(int section);
    void beginInsert(int section, int first, int last);
    void beginRemove(int section, int first, int last);
    // Takes the sources' row counts over.
    void layOut();
    void endChange(void (QAbstractItemModel::*end)());
    void passOnDataChanged(int section, const QModelIndex &first, const QModelIndex &last, const QList<int> &roles);

    std::vector<Section> m_sections;
    // Per section: the row of its title, or -1 while it has no rows; and its rows' count.
    std::vector<int> m_titleRows;
    std::vector<int> m_sourceRowCounts;
    int m_rowCount = 0;
    // A role here → its section and its role there.
    QHash<int, std::pair<int, int>> m_sourceRoles;
    QHash<int, QByteArray> m_roleNames;
};
