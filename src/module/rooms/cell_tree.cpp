/*
 * Arranges the cells found between walls into trees in which rooms and outside cells alternate.
 * Nesting first gives each cell its parent, the smallest cell of the other kind around it, and
 * NestCells then takes out one tree for each building. The nodes point into the search's cells, so
 * the search must outlive the trees.
 */
#include "module/rooms/cell_tree.h"

#include <algorithm>

#include "module/rooms/new_room.h"

namespace {

class Nesting {
public:
    // Cells, nodes, areas and children share one index. Parents are looked up in a second loop
    // because both box trees must be complete by then.
    explicit Nesting(const std::vector<TAecSpaceCell>& cells) : children_(cells.size()) {
        for (const TAecSpaceCell& cell : cells) {
            nodes_.push_back({&cell, cell.InternalPoly2D(kNetOutline, kNetOutline), {}});
            areas_.push_back(nodes_.back().polygon.Area());
            (cell.IsOutside() ? outsides_ : rooms_).Insert(nodes_.back().polygon.GetExtend(), nodes_.size() - 1);
        }
        // Buildings are roots and get no parent, and neither do cells without an area.
        for (size_t index = 0; index < nodes_.size(); ++index)
            if (areas_[index] > 0 && !cells[index].IsBuilding())
                if (const auto parent = ParentOf(index)) children_[*parent].push_back(index);
    }

    // Moves the node out, so each index can be taken only once.
    TSpaceCellNode TakeTree(size_t index) {
        TSpaceCellNode node = std::move(nodes_[index]);
        for (const size_t child : children_[index])
            node.children.push_back(TakeTree(child));
        return node;
    }

private:
    // The smallest cell of the other kind that holds this one. Cells never cross, so one vertex decides; and as the
    // cell lies in one of the candidates, the last of them, often a building with a long outline, needs no test.
    std::optional<size_t> ParentOf(size_t index) const {
        const TSpaceCellNode& node = nodes_[index];
        const bool isRoom = !node.cell->IsOutside();
        std::vector<BoxTree::Key> around = (isRoom ? outsides_ : rooms_).Query(node.polygon.GetExtend());
        // A smaller cell cannot hold this one. For a room of area 30 among outsides of 20, 50 and
        // 300, 20 is dropped, 50 is tested first, and 300 is taken untested if 50 fails.
        std::erase_if(around, [&](size_t other) { return areas_[other] < areas_[index]; });
        std::ranges::sort(around, {}, [&](size_t other) { return areas_[other]; });
        for (const size_t other : around)
            if ((isRoom && other == around.back()) || AnyVertexInPoly(nodes_[other].polygon, node.polygon))
                return other;
        return std::nullopt;
    }

    std::vector<TSpaceCellNode> nodes_;
    std::vector<double> areas_;
    std::vector<std::vector<size_t>> children_;
    BoxTree rooms_;
    BoxTree outsides_;
};

}  // namespace

std::vector<const TSpaceCellNode*> TSpaceCellNode::Rooms() const {
    std::vector<const TSpaceCellNode*> nodes{this};
    // The list grows while it is walked, so the loop goes by index; iterators would be
    // invalidated.
    for (size_t next = 0; next < nodes.size(); ++next)
        for (const TSpaceCellNode& child : nodes[next]->children)
            nodes.push_back(&child);
    std::erase_if(nodes, [](const TSpaceCellNode* node) { return node->cell->IsOutside(); });
    return nodes;
}

// Only direct children count, as deeper cells lie within these.
std::vector<TGGePoly2D> TSpaceCellNode::Holes() const {
    std::vector<TGGePoly2D> holes;
    for (const TSpaceCellNode& island : children)
        holes.push_back(island.polygon);
    return holes;
}

std::vector<TSpaceCellNode> NestCells(const TSearchSpaceFromWall& search, const TAecSpaceCell& outer) {
    const std::vector<TAecSpaceCell>& cells = search.Cells();
    Nesting nesting(cells);
    std::vector<TSpaceCellNode> buildings;
    // The index comes from pointer arithmetic, so `outer` must be an element of the search's own
    // cells, not a copy. The loop below leaves it out because its node has already been moved.
    buildings.push_back(nesting.TakeTree(&outer - cells.data()));
    for (size_t index = 0; index < cells.size(); ++index)
        if (cells[index].IsBuilding() && &cells[index] != &outer) buildings.push_back(nesting.TakeTree(index));
    return buildings;
}
