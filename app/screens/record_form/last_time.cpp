/*
 * Turns what lastVisitFor found into what the form shows beside each block. A visit that isn't
 * found gives only a notice. A found one gives, for each block of this visit's template that also
 * exists by id in the earlier template, the earlier answer's text and flag, whether it may be
 * copied, or the earlier photos of a photo block. Result lines come from linesByBlock on the
 * earlier template, record and structure's exposure, and lastTimeText shortens their labels.
 */
#include "screens/record_form/last_time.h"

#include <QStringList>

namespace kestrova {

const LastTimeItem* LastTime::itemFor(const QString& blockId) const {
    const auto it = items.find(blockId);
    return it == items.end() ? nullptr : &it->second;
}

QString lastTimeText(const Block& block, const std::vector<ResultLine>& lines) {
    // A line of the block itself is named after its label, under its header's label when the
    // label is shared ("Beam: Cover"); a table's rows follow it ("Defects: Spalling").
    const QString own = block.label;
    const QString ownPrefix = own + QStringLiteral(": ");
    QStringList parts;
    for (const ResultLine& line : lines) {
        // A line labelled with the block's own label, alone or after a header's ("Beam: Cover"),
        // shows its value only.
        if (line.label == own || line.label.endsWith(QStringLiteral(": ") + own)) {
            parts << line.value;
            continue;
        }
        // Other lines are named by what follows "Label: ", so "Defects: Spalling" with value "yes"
        // becomes "Spalling: yes"; a label without that prefix stays whole.
        const qsizetype at = line.label.indexOf(ownPrefix);
        const QString name = at >= 0 ? line.label.mid(at + ownPrefix.size()) : line.label;
        parts << name + QStringLiteral(": ") + line.value;
    }
    return parts.join(QStringLiteral("; "));
}

LastTime lastTimeOf(const TestTemplate& tmpl, const LastVisit& last) {
    LastTime out;
    switch (last.state) {
        case LastVisit::State::none:
            return out;
        case LastVisit::State::earlierVisitNotHere:
            out.notice = QStringLiteral(
                "The earlier visit is not here: its job is not in this data folder.");
            return out;
        case LastVisit::State::noEarlierRecord:
            out.notice = QStringLiteral("This structure had no such test last time.");
            return out;
        case LastVisit::State::found:
            break;
    }
    // A found visit lacking its template, record or structure gives an empty LastTime with no
    // notice.
    if (!last.earlierTemplate || !last.earlierRecord || !last.earlierStructure) return out;
    const TestTemplate& before = *last.earlierTemplate;
    const TestRecord& record = *last.earlierRecord;

    std::map<QString, const std::vector<ResultLine>*> linesOf;
    const std::vector<BlockLines> byBlock =
        linesByBlock(before, record, last.earlierStructure->exposure);
    // emplace keeps the first entry when block ids repeat; the pointers point into byBlock, which
    // lives until this call returns.
    for (const BlockLines& lines : byBlock) linesOf.emplace(lines.block->id, &lines.lines);

    for (const Block& block : tmpl.blocks) {
        // Blocks are matched across templates by id only; a block new in this template gets no
        // item.
        const Block* earlier = before.blockById(block.id);
        if (!earlier) continue;
        LastTimeItem item;
        if (block.kind == BlockKind::photo) {
            // A photo block whose earlier block had another kind is left out; photos are taken
            // from the earlier structure by record id and block id.
            if (earlier->kind != BlockKind::photo) continue;
            for (const Photo& photo : last.earlierStructure->photos)
                if (photo.recordId == record.id && photo.blockId == block.id)
                    item.photos.append(QVariantMap{{"id", photo.id},
                                                   {"fileId", photo.fileId.value_or(QString())},
                                                   {"caption", photo.caption}});
            if (item.photos.isEmpty()) continue;
        } else {
            const LastAnswer* answer = last.answerFor(block.id);
            const auto lines = linesOf.find(block.id);
            // Without an earlier answer and result lines the block gets no item.
            if (!answer || lines == linesOf.end()) continue;
            item.text = lastTimeText(*earlier, *lines->second);
            item.flagged = answer->flagged;
            // Copying needs the same kind on both sides and an answer in the earlier record.
            item.copyable = earlier->kind == block.kind && hasAnswer(*earlier, record);
        }
        out.items.emplace(block.id, std::move(item));
    }
    return out;
}

}  // namespace kestrova
