#pragma once
// What the four pages of the report print: sections, labels and values at fixed columns. Every
// page has the same rows whatever the configuration holds.

namespace orvo {

class ReportCanvas;
class ReportValues;

struct ReportView {
    bool mptpHeaderShown = false;  // page 3 prints the MPTP header option
    bool gprsShown = false;        // page 3 prints the GPRS block
};

constexpr int kReportPageCount = 4;

// Draws the body of page 1..4 below its header.
void drawReportPage(int page, ReportCanvas& canvas, const ReportValues& values, const ReportView& view);

}  // namespace orvo
