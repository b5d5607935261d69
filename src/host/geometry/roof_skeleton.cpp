#include "host/geometry/roof_skeleton.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <queue>

#include "host/geometry/curve.h"

RoofEdges RoofOutlineEdges(const TGGePoly2D& outline, double deviation) {
    RoofEdges result;
    if (!outline.IsClosed() || outline.TotalSegments() < 2 || outline.Area() <= KyvGeLib::g_distZero ||
        outline.IsSelfIntersecting())
        return result;
    result.elevation = outline[0].z;
    auto add = [&](const AcGePoint3d& point, int segment) {
        const AcGePoint3d flat = point.WithZ(0);
        if (!result.corners.empty() && result.corners.back().Distance2d(flat) <= KyvGeLib::g_distZero) return;
        result.corners.push_back(flat);
        result.segments.push_back(segment);
    };
    for (int k = 0; k < outline.TotalSegments(); ++k) {
        const TGGeCurveSegment segment = outline.Nth(k);
        add(segment.StartPoint(), k);
        if (segment.IsLine()) continue;
        const int chords = ChordsForArc(segment.GetRadius(), segment.GetBulge(), deviation);
        for (int c = 1; c < chords; ++c)
            add(segment.PointAt(segment.GetLength() * c / chords), k);
    }
    if (result.corners.size() > 1 && result.corners.front().Distance2d(result.corners.back()) <= KyvGeLib::g_distZero) {
        result.corners.pop_back();
        result.segments.pop_back();
    }
    if (result.corners.size() < 3) return {};

    double twiceArea = 0;
    for (std::size_t i = 0; i < result.corners.size(); ++i)
        twiceArea += result.corners[i].asVector().Cross2d(result.corners[(i + 1) % result.corners.size()].asVector());
    if (twiceArea < 0) {
        // Edge j of the clockwise chain, run backwards, becomes edge n - 1 - j.
        RoofEdges turned{{}, {}, result.elevation};
        const std::size_t n = result.corners.size();
        for (std::size_t j = n; j-- > 0;) {
            turned.corners.push_back(result.corners[(j + 1) % n]);
            turned.segments.push_back(result.segments[j]);
        }
        return turned;
    }
    return result;
}

namespace {

// The wavefront: every edge of the outline moves inwards at the cotangent of its slope, so that at time t it lies
// under the roof line at height t. Its corners trace the skeleton; where they meet, or a reflex corner runs into an
// edge, the wavefront changes. All times are heights above the outline.
class Wavefront {
public:
    Wavefront(const RoofEdges& outline, const std::vector<double>& speeds);
    bool Run();
    std::vector<RoofFace> Faces(const RoofEdges& outline) const;

private:
    struct Edge {
        AcGeVector3d direction;  // unit, anticlockwise round the outline
        AcGeVector3d normal;     // unit, to the inside
        double offset;           // normal · p = offset + speed * t on its line
        double speed;
    };
    struct Hit {
        double time;
        int edge;
        double approach;  // how fast the corner nears the line
    };
    struct Vertex {
        AcGePoint3d start;  // where it was at `born`
        double born = 0;
        AcGeVector3d velocity;
        int node = -1;   // the skeleton node it leaves from
        int left = -1;   // the edge that ends here
        int right = -1;  // the edge that starts here
        int prev = -1;
        int next = -1;
        int ring = -1;  // the wavefront polygon that it belongs to
        bool alive = true;
        bool reflex = false;
        // When a reflex corner reaches the line of each other edge, a heap with the soonest on top. Whether the
        // edge is still there at that time is asked when that time comes. Most corners end at one of their first
        // few hits, so only those up to `hitsUpTo` are kept, and the later ones found again when these run out.
        std::vector<Hit> hits;
        double hitsUpTo = -std::numeric_limits<double>::infinity();
        bool allHits = false;
        AcGePoint3d At(double t) const { return start + velocity * (t - born); }
    };
    struct Node {
        AcGePoint3d point;  // z is the time
    };
    // A piece of the skeleton, between the faces of two edges.
    struct Arc {
        int from, to;
        int left, right;
    };
    struct Event {
        double time = std::numeric_limits<double>::infinity();
        int vertex = -1;
        int edgeStart = -1;  // the vertex whose edge a reflex corner hits; -1 for two corners that meet
    };
    // What may happen next to one corner, as it was foreseen: it meets the next corner (`other`, which may have
    // changed since), or it reaches the line of edge `other`, the first of its hits. Corners meeting come first.
    enum class Foreseen { Meeting, Reaching };
    struct Forecast {
        double time;
        Foreseen kind;
        int vertex;
        int other;
        bool operator>(const Forecast& o) const {
            return std::tie(time, kind, vertex, other) > std::tie(o.time, o.kind, o.vertex, o.other);
        }
    };
    static bool Later(const Hit& a, const Hit& b) { return a.time > b.time; }

    double LineOffset(int edge, double t) const { return edges_[edge].offset + edges_[edge].speed * t; }
    AcGePoint3d Position(int v) const { return vertices_[v].At(now_); }
    int NodeAt(const AcGePoint3d& point);
    int NewVertex(const AcGePoint3d& point, int node, int left, int right, int ring);
    void Retire(int v, int node);
    void Link(int a, int b) {
        vertices_[a].next = b;
        vertices_[b].prev = a;
        touched_.push_back(a);
        touched_.push_back(b);
        ForeseeMeeting(a);
    }
    void ForeseeMeeting(int v);
    void ForeseeReaching(int v);
    void SetMotion(int v);
    // The hits of reflex corner v later than `hitsUpTo`, the soonest few of them.
    void FindHits(int v);
    // The next hit on top of the heap, finding more when it has run out; false when there is none.
    bool HasHit(int v);
    // The corner of ring `ring` at which edge `edge` starts; -1 when the edge is not in that ring (any more).
    int EdgeStartIn(int edge, int ring) const;
    bool WithinEdge(int v, int edgeStart, double t) const;
    Event NextEvent();
    // Each returns true when it changed the wavefront.
    bool Collapse(int v);
    bool Split(int v, int edgeStart);
    bool CollapseAny();
    bool RemoveSpike();
    bool SplitAny();
    // Rings of gables alone never move: each gets a flat top at the present height. False when a ring that could
    // move is left.
    bool CapStandingRings();

    std::vector<Edge> edges_;
    std::vector<Vertex> vertices_;
    std::vector<Node> nodes_;
    std::vector<Arc> arcs_;
    std::vector<std::vector<int>> caps_;    // the flat tops, their nodes anticlockwise
    std::vector<int> roundNodes_;           // the nodes made at the present time, so that one meeting point is one node
    std::vector<std::vector<int>> starts_;  // the live corners at which each edge starts, one per ring at most
    // The events to come, soonest first; those that the wavefront has outrun are passed over when they come up.
    std::priority_queue<Forecast, std::vector<Forecast>, std::greater<>> forecasts_;
    // The corners made or relinked by the present event: only they can take part in what happens at the same time.
    std::vector<int> touched_;
    std::vector<Hit> found_;  // reused by FindHits
    int alive_ = 0;
    int rings_ = 1;
    double now_ = 0;
    double eps_ = 1e-9;  // the distance within which two points of the wavefront are one
    double epsTime_ = 0;
};

Wavefront::Wavefront(const RoofEdges& outline, const std::vector<double>& speeds) {
    const auto& corners = outline.corners;
    const int n = static_cast<int>(corners.size());
    AcDbExtents box;
    for (const auto& corner : corners)
        box.addPoint(corner);
    eps_ = 1e-9 * std::max(1.0, (box.maxPoint() - box.minPoint()).length());
    const double fastest = *std::max_element(speeds.begin(), speeds.end());
    epsTime_ = eps_ / std::max(1.0, fastest);

    for (int i = 0; i < n; ++i) {
        const AcGeVector3d direction = (corners[(i + 1) % n] - corners[i]).normal();
        const AcGeVector3d normal = direction.Left();
        edges_.push_back({direction, normal, normal.dotProduct(corners[i].asVector()), speeds[i]});
    }
    starts_.resize(n);
    for (int i = 0; i < n; ++i) {
        nodes_.push_back({corners[i]});
        const int v = NewVertex(corners[i], i, (i + n - 1) % n, i, 0);
        vertices_[v].prev = (i + n - 1) % n;
        vertices_[v].next = (i + 1) % n;
    }
    for (int v = 0; v < n; ++v)
        ForeseeMeeting(v);
}

int Wavefront::NodeAt(const AcGePoint3d& point) {
    for (int node : roundNodes_)
        if (nodes_[node].point.Distance2d(point) <= eps_) return node;
    nodes_.push_back({point.WithZ(now_)});
    roundNodes_.push_back(static_cast<int>(nodes_.size()) - 1);
    return roundNodes_.back();
}

int Wavefront::NewVertex(const AcGePoint3d& point, int node, int left, int right, int ring) {
    Vertex vertex;
    vertex.start = point.WithZ(0);
    vertex.born = now_;
    vertex.node = node;
    vertex.left = left;
    vertex.right = right;
    vertex.ring = ring;
    vertex.reflex = edges_[left].direction.Cross2d(edges_[right].direction) < -1e-12;
    vertices_.push_back(std::move(vertex));
    const int v = static_cast<int>(vertices_.size()) - 1;
    ++alive_;
    touched_.push_back(v);
    starts_[right].push_back(v);
    SetMotion(v);
    FindHits(v);
    ForeseeReaching(v);
    return v;
}

void Wavefront::ForeseeMeeting(int v) {
    const Vertex& vertex = vertices_[v];
    if (vertex.next < 0) return;
    const AcGeVector3d& along = edges_[vertex.right].direction;
    const double length = along.Dot2d(Position(vertex.next) - Position(v));
    const double closing = along.Dot2d(vertices_[vertex.next].velocity - vertex.velocity);
    if (closing < -1e-12) forecasts_.push({now_ + std::max(length, 0.0) / -closing, Foreseen::Meeting, v, vertex.next});
}

void Wavefront::ForeseeReaching(int v) {
    if (!HasHit(v)) return;
    const Vertex& vertex = vertices_[v];
    forecasts_.push({vertex.hits.front().time, Foreseen::Reaching, v, vertex.hits.front().edge});
}

void Wavefront::FindHits(int v) {
    constexpr std::size_t kKept = 16;
    Vertex& vertex = vertices_[v];
    if (!vertex.reflex || vertex.allHits) return;
    const AcGePoint3d p = vertex.start;
    found_.clear();
    for (int e = 0; e < static_cast<int>(edges_.size()); ++e) {
        if (e == vertex.left || e == vertex.right) continue;
        // A ring only ever parts into smaller ones: an edge that has left this ring never comes back to it. Before
        // the first parting every edge is in the one ring, the outline's corners still being made.
        if (rings_ > 1 && EdgeStartIn(e, vertex.ring) < 0) continue;
        const Edge& edge = edges_[e];
        const double distance = edge.normal.Dot2d(p.asVector()) - LineOffset(e, vertex.born);
        const double approach = edge.speed - edge.normal.Dot2d(vertex.velocity);
        Hit hit{vertex.born, e, approach};  // on the line already
        if (std::abs(distance) > eps_) {
            if (approach <= 1e-12 || distance < 0) continue;
            hit.time = vertex.born + distance / approach;
        }
        if (hit.time > vertex.hitsUpTo) found_.push_back(hit);
    }
    vertex.allHits = found_.size() <= kKept;
    if (!vertex.allHits) {
        // Those as soon as the soonest few, ties with the last of them included.
        std::ranges::nth_element(found_, found_.begin() + (kKept - 1), {}, &Hit::time);
        vertex.hitsUpTo = found_[kKept - 1].time;
        std::erase_if(found_, [&](const Hit& hit) { return hit.time > vertex.hitsUpTo; });
    }
    vertex.hits.insert(vertex.hits.end(), found_.begin(), found_.end());
    std::ranges::make_heap(vertex.hits, Later);
}

bool Wavefront::HasHit(int v) {
    if (vertices_[v].hits.empty()) FindHits(v);
    return !vertices_[v].hits.empty();
}

int Wavefront::EdgeStartIn(int edge, int ring) const {
    for (int a : starts_[edge])
        if (vertices_[a].ring == ring) return a;
    return -1;
}

// Whether corner v, at time t, lies between the ends of the edge that starts at corner a.
bool Wavefront::WithinEdge(int v, int a, double t) const {
    const Edge& edge = edges_[vertices_[a].right];
    const AcGePoint3d hit = vertices_[v].At(t);
    const AcGePoint3d pa = vertices_[a].At(t), pb = vertices_[vertices_[a].next].At(t);
    const double from = edge.direction.Dot2d(hit - pa), span = edge.direction.Dot2d(pb - pa);
    return from >= -eps_ && from <= span + eps_;
}

void Wavefront::Retire(int v, int node) {
    Vertex& vertex = vertices_[v];
    vertex.alive = false;
    --alive_;
    std::erase(starts_[vertex.right], v);
    if (vertex.node != node) arcs_.push_back({vertex.node, node, vertex.left, vertex.right});
}

// The corner moves so that it stays on both of its edges' lines.
void Wavefront::SetMotion(int v) {
    Vertex& vertex = vertices_[v];
    const Edge& l = edges_[vertex.left];
    const Edge& r = edges_[vertex.right];
    const double det = l.normal.Cross2d(r.normal);
    if (std::abs(det) < 1e-12) {
        // Edges in one line: the corner goes straight in. Were their slopes to differ, it takes the mean.
        vertex.velocity = l.normal * ((l.speed + r.speed) / 2);
        return;
    }
    vertex.velocity = {(l.speed * r.normal.y - r.speed * l.normal.y) / det,
                       (l.normal.x * r.speed - r.normal.x * l.speed) / det, 0};
    // Back onto the crossing of both lines, so that roundoff does not build up from meeting to meeting.
    const double lo = LineOffset(vertex.left, now_), ro = LineOffset(vertex.right, now_);
    const AcGePoint3d exact{(lo * r.normal.y - ro * l.normal.y) / det, (l.normal.x * ro - r.normal.x * lo) / det, 0};
    if (exact.Distance2d(vertex.start) <= 100 * eps_) vertex.start = exact;
}

Wavefront::Event Wavefront::NextEvent() {
    while (!forecasts_.empty()) {
        const Forecast forecast = forecasts_.top();
        forecasts_.pop();
        Vertex& vertex = vertices_[forecast.vertex];
        if (!vertex.alive) continue;
        const double time = std::max(forecast.time, now_);
        if (forecast.kind == Foreseen::Meeting) {
            if (vertex.next == forecast.other && vertices_[forecast.other].alive) return {time, forecast.vertex, -1};
            continue;
        }
        // A reflex corner runs into an edge of its own ring, if that edge still spans the place by then.
        if (vertex.hits.empty() || vertex.hits.front().edge != forecast.other ||
            vertex.hits.front().time != forecast.time)
            continue;  // foreseen again since
        const int a = EdgeStartIn(forecast.other, vertex.ring);
        if (forecast.time >= now_ - epsTime_ && a >= 0 && WithinEdge(forecast.vertex, a, time))
            return {time, forecast.vertex, a};
        std::ranges::pop_heap(vertex.hits, Later);
        vertex.hits.pop_back();
        ForeseeReaching(forecast.vertex);
    }
    return {};
}

// Corner v and the next one meet: one corner between the outer edges goes on.
bool Wavefront::Collapse(int v) {
    const int w = vertices_[v].next;
    if (w == v) {
        Retire(v, NodeAt(Position(v)));
        return true;
    }
    const AcGePoint3d at = Position(v) + (Position(w) - Position(v)) / 2;
    const int node = NodeAt(at);
    Retire(v, node);
    Retire(w, node);
    const int prev = vertices_[v].prev, next = vertices_[w].next;
    if (prev == w) return true;  // the two were all that was left
    const int m = NewVertex(nodes_[node].point, node, vertices_[v].left, vertices_[w].right, vertices_[v].ring);
    Link(prev, m);
    Link(m, next);
    return true;
}

// Reflex corner v reaches the edge that starts at corner a, and cuts the wavefront in two.
bool Wavefront::Split(int v, int a) {
    const int b = vertices_[a].next;
    const int node = NodeAt(Position(v));
    const int edge = vertices_[a].right;
    const int prev = vertices_[v].prev, next = vertices_[v].next;
    Retire(v, node);
    const AcGePoint3d at = nodes_[node].point;
    const int ring = vertices_[v].ring;
    const int first = NewVertex(at, node, edge, vertices_[v].right, ring);
    const int second = NewVertex(at, node, vertices_[v].left, edge, ring);
    Link(a, first);
    Link(first, next);
    Link(prev, second);
    Link(second, b);
    // One of the two parts becomes a ring of its own.
    const int other = rings_++;
    int c = second;
    do {
        vertices_[c].ring = other;
        c = vertices_[c].next;
    } while (c != second);
    return true;
}

bool Wavefront::CollapseAny() {
    for (std::size_t i = 0; i < touched_.size(); ++i) {
        const int v = touched_[i];
        if (vertices_[v].alive && Position(v).Distance2d(Position(vertices_[v].next)) <= eps_) return Collapse(v);
    }
    return false;
}

// Two edges of one line that face each other have met along a ridge: the shorter one is used up.
bool Wavefront::RemoveSpike() {
    for (std::size_t i = 0; i < touched_.size(); ++i) {
        const int v = touched_[i];
        Vertex& vertex = vertices_[v];
        if (!vertex.alive) continue;
        const Edge& l = edges_[vertex.left];
        const Edge& r = edges_[vertex.right];
        if (l.direction.Dot2d(r.direction) > 0 || std::abs(l.direction.Cross2d(r.direction)) > 1e-9) continue;
        const int prev = vertex.prev, next = vertex.next;
        const int tip = NodeAt(Position(v));
        Retire(v, tip);
        const bool prevNearer = Position(prev).Distance2d(Position(v)) <= Position(next).Distance2d(Position(v));
        const int kept = prevNearer ? prev : next;
        const int node = NodeAt(Position(kept));
        Retire(kept, node);
        if (tip != node) arcs_.push_back({tip, node, vertex.left, vertex.right});
        if (prev == next) return true;  // the ridge was all that was left
        const Vertex old = vertices_[kept];
        const int m = NewVertex(nodes_[node].point, node, prevNearer ? old.left : vertex.left,
                                prevNearer ? vertex.right : old.right, old.ring);
        if (prevNearer) {
            Link(old.prev, m);
            Link(m, next);
        } else {
            Link(prev, m);
            Link(m, old.next);
        }
        return true;
    }
    return false;
}

bool Wavefront::SplitAny() {
    for (std::size_t i = 0; i < touched_.size(); ++i) {
        const int v = touched_[i];
        Vertex& vertex = vertices_[v];
        if (!vertex.alive || !vertex.reflex) continue;
        // The hits of this moment lie on top of the heap.
        std::vector<Hit> now;
        while (HasHit(v) && (vertex.hits.front().time - now_) * std::max(vertex.hits.front().approach, 0.0) <= eps_) {
            std::ranges::pop_heap(vertex.hits, Later);
            now.push_back(vertex.hits.back());
            vertex.hits.pop_back();
        }
        int split = -1;
        for (const Hit& hit : now) {
            const int a = EdgeStartIn(hit.edge, vertex.ring);
            if (a < 0 || a == v || vertices_[a].next == v) continue;
            const Edge& edge = edges_[hit.edge];
            if (std::abs(edge.normal.Dot2d(Position(v).asVector()) - LineOffset(hit.edge, now_)) > eps_) continue;
            if (WithinEdge(v, a, now_)) {
                split = a;
                break;
            }
        }
        for (const Hit& hit : now) {
            vertex.hits.push_back(hit);
            std::ranges::push_heap(vertex.hits, Later);
        }
        if (split >= 0) return Split(v, split);
    }
    return false;
}

bool Wavefront::CapStandingRings() {
    for (int v = 0; v < static_cast<int>(vertices_.size()); ++v) {
        if (!vertices_[v].alive) continue;
        std::vector<int> ring;
        int u = v;
        do {
            if (edges_[vertices_[u].right].speed > 0) return false;
            ring.push_back(u);
            u = vertices_[u].next;
        } while (u != v && ring.size() <= vertices_.size());
        std::vector<int> tops;
        for (int corner : ring)
            tops.push_back(NodeAt(Position(corner)));
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const int top = tops[i], nextTop = tops[(i + 1) % ring.size()];
            if (top != nextTop) arcs_.push_back({top, nextTop, vertices_[ring[i]].right, -1});
        }
        for (std::size_t i = 0; i < ring.size(); ++i)
            Retire(ring[i], tops[i]);
        caps_.push_back(std::move(tops));
    }
    return true;
}

bool Wavefront::Run() {
    const int limit = 20 * static_cast<int>(edges_.size()) + 100;
    for (int round = 0; round < limit; ++round) {
        if (alive_ == 0) return true;
        const Event event = NextEvent();
        if (!std::isfinite(event.time)) return CapStandingRings();
        // Events closer in time than the tolerance happen at one time, and share their meeting points.
        if (event.time > now_ + epsTime_) roundNodes_.clear();
        now_ = std::max(now_, event.time);
        touched_.clear();
        // The event found first is taken as found; then whatever else happens at the same point and time.
        if (event.edgeStart < 0)
            Collapse(event.vertex);
        else
            Split(event.vertex, event.edgeStart);
        for (int step = 0; step < limit && (CollapseAny() || RemoveSpike() || SplitAny()); ++step) {
        }
    }
    return false;
}

// Each face is bounded by its edge and by the arcs that have the edge on one side; it is walked anticlockwise.
std::vector<RoofFace> Wavefront::Faces(const RoofEdges& outline) const {
    const int n = static_cast<int>(edges_.size());
    std::vector<std::multimap<int, int>> links(n);
    for (const Arc& arc : arcs_) {
        if (arc.from == arc.to) continue;
        for (int edge : {arc.left, arc.right}) {
            if (edge < 0) continue;  // a flat top
            links[edge].insert({arc.from, arc.to});
            links[edge].insert({arc.to, arc.from});
        }
    }
    std::vector<RoofFace> faces;
    for (int i = 0; i < n; ++i) {
        const Edge& edge = edges_[i];
        // In the face's own plan: a gable is seen from outside, along its edge and up.
        auto flat = [&](int node) {
            const AcGePoint3d& p = nodes_[node].point;
            if (edge.speed > 0) return AcGeVector3d(p.x, p.y);
            return AcGeVector3d(edge.direction.Dot2d(p.asVector()), p.z);
        };
        const int start = i, end = (i + 1) % n;  // the first nodes are the corners of the outline
        RoofFace face{outline.segments[i], {nodes_[start].point, nodes_[end].point}};
        int before = start, at = end;
        while (true) {
            const auto [first, last] = links[i].equal_range(at);
            int chosen = -1;
            double best = std::numeric_limits<double>::infinity();
            const AcGeVector3d back = flat(before) - flat(at);
            for (auto it = first; it != last; ++it) {
                if (it->second == before && std::distance(first, last) > 1) continue;
                const AcGeVector3d out = flat(it->second) - flat(at);
                // The first arc clockwise from the way back bounds the face on the left.
                double turn = -std::atan2(back.Cross2d(out), back.Dot2d(out));
                if (turn <= 1e-12) turn += kTwoPi;
                if (turn < best) best = turn, chosen = it->second;
            }
            if (chosen < 0 || face.points.size() > nodes_.size()) return {};
            if (chosen == start) break;
            face.points.push_back(nodes_[chosen].point);
            before = at;
            at = chosen;
        }
        for (auto& point : face.points)
            point.z += outline.elevation;
        faces.push_back(std::move(face));
    }
    for (const auto& cap : caps_) {
        RoofFace top{-1, {}};
        for (int node : cap)
            top.points.push_back(nodes_[node].point + AcGeVector3d(0, 0, outline.elevation));
        faces.push_back(std::move(top));
    }
    return faces;
}

}  // namespace

std::vector<RoofFace> SlopeRoofFaces(const TGGePoly2D& outline, const std::vector<double>& angles, double deviation) {
    if (static_cast<int>(angles.size()) != outline.TotalSegments()) return {};
    for (double angle : angles)
        if (!(angle > 1e-9 && angle <= kHalfPi + 1e-9)) return {};
    const RoofEdges edges = RoofOutlineEdges(outline, deviation);
    if (edges.corners.empty()) return {};
    std::vector<double> speeds;
    for (int segment : edges.segments)
        speeds.push_back(angles[segment] >= kHalfPi - 1e-9 ? 0 : 1 / std::tan(angles[segment]));
    if (std::all_of(speeds.begin(), speeds.end(), [](double s) { return s == 0; })) return {};

    Wavefront wavefront(edges, speeds);
    if (!wavefront.Run()) return {};
    return wavefront.Faces(edges);
}
