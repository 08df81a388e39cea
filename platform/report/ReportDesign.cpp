/*
 * Maps a section kind to the matching section of the design. ReportFooter, and any value outside
 * the enum, fall through to the report footer.
 */
#include "ReportDesign.h"

const ReportSection &ReportDesign::section(ReportSectionKind kind) const
{
    switch (kind) {
    case ReportSectionKind::ReportHeader:
        return reportHeader;
    case ReportSectionKind::PageHeader:
        return pageHeader;
    case ReportSectionKind::Detail:
        return detail;
    case ReportSectionKind::PageFooter:
        return pageFooter;
    case ReportSectionKind::ReportFooter:
        break;
    }
    return reportFooter;
}
