#include "host/commands/trimming.h"

#include <algorithm>

namespace {

const double kShortest = KyvGeLib::_DIST_SNAP;

// Sorted, without the cuts that lie at an end of an open chain or on another one.
std::vector<double> DistinctCuts(std::vector<double> cuts, const CurveChain& chain) {
    const double length = chain.Length();
    if (chain.IsClosed()) {
        for (double& cut : cuts)
            if (cut >= length - kShortest) cut = 0;
    } else {
        std::erase_if(cuts, [&](double cut) { return cut <= kShortest || cut >= length - kShortest; });
    }
    std::ranges::sort(cuts);
    const auto repeated = std::ranges::unique(cuts, [](double a, double b) { return b - a <= kShortest; });
    cuts.erase(repeated.begin(), repeated.end());
    return cuts;
}

}  // namespace

CurveChain::CurveChain(std::vector<TGGeCurveSegment> segments, bool closed)
    : segments_(std::move(segments)), closed_(closed) {
    for (const TGGeCurveSegment& segment : segments_) {
        starts_.push_back(length_);
        length_ += segment.GetLength();
    }
    if (segments_.size() == 1 && segments_.front().IsCircle()) closed_ = true;
}

std::optional<double> CurveChain::DistanceOf(const AcGePoint3d& point) const {
    for (std::size_t i = 0; i < segments_.size(); ++i)
        if (segments_[i].Contains(point))
            return starts_[i] + std::clamp(segments_[i].PathDistance(point), 0.0, segments_[i].GetLength());
    return std::nullopt;
}

double CurveChain::NearestDistance(const AcGePoint3d& point) const {
    const auto nearer = [&](const TGGeCurveSegment& a, const TGGeCurveSegment& b) {
        return a.Distance2d(point) < b.Distance2d(point);
    };
    const auto nearest = std::ranges::min_element(segments_, nearer);
    const std::size_t i = nearest - segments_.begin();
    return starts_[i] + std::clamp(nearest->PathDistance(point), 0.0, nearest->GetLength());
}

CurvePiece CurveChain::Piece(double from, double to) const {
    CurvePiece piece;
    for (const double turn : {0.0, length_}) {
        for (std::size_t i = 0; i < segments_.size(); ++i) {
            const double start = turn + starts_[i];
            const double end = start + segments_[i].GetLength();
            const double a = std::max(from, start);
            const double b = std::min(to, end);
            if (b - a > kShortest) piece.push_back(segments_[i].SubCurve(a - start, b - start));
        }
        if (!closed_) break;
    }
    return piece;
}

std::optional<std::vector<CurvePiece>> TrimAround(const CurveChain& chain, std::vector<double> cuts, double pick) {
    cuts = DistinctCuts(std::move(cuts), chain);
    const double length = chain.Length();
    const auto after = std::ranges::upper_bound(cuts, pick);
    std::vector<CurvePiece> kept;
    if (chain.IsClosed()) {
        if (cuts.size() < 2) return std::nullopt;
        const double to = after == cuts.begin() ? cuts.back() : *(after - 1);
        const double from = after == cuts.end() ? cuts.front() + length : *after;
        kept.push_back(chain.Piece(from, to < from ? to + length : to));
        return kept;
    }
    if (cuts.empty()) return std::nullopt;
    const double from = after == cuts.begin() ? 0 : *(after - 1);
    const double to = after == cuts.end() ? length : *after;
    for (CurvePiece piece : {chain.Piece(0, from), chain.Piece(to, length)})
        if (!piece.empty()) kept.push_back(std::move(piece));
    return kept;
}
