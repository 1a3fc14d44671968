// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPrinter;
class QTextDocument;

// Lays the document out on the printer's pages and paints it page by page. Throws
// std::runtime_error with the reason when the job cannot start, a page cannot begin or
// the printer reports an error; a job that fails part-way is aborted.
void PrintPages(QTextDocument &document, QPrinter &printer);
