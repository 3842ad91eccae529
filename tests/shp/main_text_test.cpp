// Main-text selection: candidates, window scores, smoothing, join and head cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "full_page_text.h"
#include "main_text_selection.h"
#include "page_document.h"
#include "test_encoding.h"

namespace lorvik::shp {
namespace {

const std::string kPrefix = "\r\n\xA1\xA1\xA1\xA1";

PageDocument document(const std::string& page) {
  return PageDocument(page.data(), static_cast<int32_t>(page.size()), "http://127.0.0.1/");
}

std::string link_paragraph(int i) {
  return "<p><a href=\"/n" + std::to_string(i) + "\">Link number " + std::to_string(i) + "</a></p>";
}
std::string plain_paragraph(const std::string& text) { return "<p>" + text + "</p>"; }

std::vector<int32_t> kinds(const PageDocument& doc) {
  std::vector<int32_t> result;
  for (const BlockCandidate& c : doc.candidates) result.push_back(c.kind);
  return result;
}

TEST(MainText, IsolatedLinkAmongPlainTextsScoresLowAndIsMainText) {
  // (1.8 + 0) / 11 = 0.16 for the link; the plain texts score lower still.
  std::string page = "<html><body>";
  for (int i = 0; i < 5; ++i) page += plain_paragraph("Plain text " + std::to_string(i));
  page += link_paragraph(99);
  for (int i = 5; i < 10; ++i) page += plain_paragraph("Plain text " + std::to_string(i));
  page += "</body></html>";
  PageDocument doc = document(page);
  const std::string& text = main_text(doc);
  EXPECT_EQ(kinds(doc), std::vector<int32_t>(11, kMainText));
  EXPECT_NE(text.find("Link number 99"), std::string::npos);
  EXPECT_EQ(doc.mainFirstNode, 0);
  EXPECT_EQ(doc.mainLastNode, 10);
}

TEST(MainText, LongPlainTextAmongLinksScoresHighAndIsNot) {
  // (-0.2 + 10) / 11 - 0.1 = 0.79 for the 100-byte text: above the 0.3 limit.
  std::string page = "<html><body>";
  for (int i = 0; i < 5; ++i) page += link_paragraph(i);
  page += plain_paragraph(std::string(100, 'x'));
  for (int i = 5; i < 10; ++i) page += link_paragraph(i);
  page += "</body></html>";
  PageDocument doc = document(page);
  EXPECT_EQ(main_text(doc), "");
  std::vector<int32_t> expected(11, kLinkText);
  expected[5] = kPlainText;
  EXPECT_EQ(kinds(doc), expected);
  EXPECT_EQ(doc.mainFirstNode, -1);
  EXPECT_EQ(doc.mainLastNode, -1);
}

TEST(MainText, DemotedLinkNoLongerCountsForLaterCandidates) {
  // Three candidates: every window covers all of them. The 700-byte link scores
  // (1.8 + 1) / 3 - 0.7 = 0.23 and becomes main text; the plain text after the second link
  // then scores (-0.2 + 1) / 3 = 0.26 and is main text too. Counting the demoted link as a
  // link would give it (-0.2 + 2) / 3 = 0.6.
  const std::string longLink(700, 'y');
  const std::string page = "<html><body><p><a href=\"/1\">" + longLink +
                           "</a></p><p><a href=\"/2\">second</a></p>" + plain_paragraph("plain") +
                           "</body></html>";
  PageDocument doc = document(page);
  doc.smoothing = 0;
  main_text(doc);
  EXPECT_EQ(kinds(doc), (std::vector<int32_t>{kMainText, kLinkText, kMainText}));
}

TEST(MainText, CandidatesSkipShortTextsButNotPunctuation) {
  const std::string page = "<html><body><p>x</p><p>" + to_gbk("，") + "</p><p>ab</p><p>abc</p></body></html>";
  PageDocument doc = document(page);
  main_text(doc);
  ASSERT_EQ(doc.candidates.size(), 2u);
  EXPECT_EQ(doc.textNodes[static_cast<size_t>(doc.candidates[0].node)].text, to_gbk("，"));
  EXPECT_EQ(doc.textNodes[static_cast<size_t>(doc.candidates[1].node)].text, "abc");
}

TEST(MainText, FormFieldsAndHiddenBlocksAreNoCandidates) {
  const std::string page =
      "<html><body><p>Visible text</p><div style=\"display: none\">Hidden text</div>"
      "<select><option>Option text</option></select><textarea>Area text</textarea><p>More "
      "text</p></body></html>";
  PageDocument doc = document(page);
  const std::string& text = main_text(doc);
  EXPECT_EQ(text.find("Hidden"), std::string::npos);
  EXPECT_EQ(text.find("Option"), std::string::npos);
  EXPECT_EQ(text.find("Area"), std::string::npos);
  EXPECT_NE(text.find("More text"), std::string::npos);
  EXPECT_EQ(full_text(doc).find("Hidden"), std::string::npos);
  EXPECT_NE(full_text(doc).find("Option text"), std::string::npos);
}

std::string heading_among_links(const std::string& heading) {
  std::string page = "<html><body>";
  for (int i = 0; i < 5; ++i) page += link_paragraph(i);
  page += "<" + heading + ">" + std::string(25, 'h') + "</" + heading + ">";
  for (int i = 5; i < 10; ++i) page += link_paragraph(i);
  return page + "</body></html>";
}

TEST(MainText, LongH2TextIsMainTextWhateverItsSurroundings) {
  PageDocument h2 = document(heading_among_links("h2"));
  EXPECT_EQ(main_text(h2), kPrefix + std::string(25, 'h'));
  // The same text after h4 is scored: (-0.2 + 10) / 11 - 0.025 is far above the limit.
  PageDocument h4 = document(heading_among_links("h4"));
  EXPECT_EQ(main_text(h4), "");
}

TEST(MainText, HeadlineWithoutSentenceMarksIsCutOff) {
  const std::string page = to_gbk(
      "<html><body><h1>一条没有标点的新闻标题在这里</h1><p>第一段，正文。</p><p>第二段。</p></body></html>");
  PageDocument doc = document(page);
  // The cut keeps the two ideographic spaces of the paragraph prefix, not the line break.
  EXPECT_EQ(main_text(doc), "\xA1\xA1\xA1\xA1" + to_gbk("第一段，正文。") + kPrefix + to_gbk("第二段。"));
}

TEST(MainText, NothingIsCutWithoutSentenceMarks) {
  const std::string page = "<html><body><p>First line</p><p>Second line</p></body></html>";
  PageDocument doc = document(page);
  EXPECT_EQ(main_text(doc), "First line" + kPrefix + "Second line");
}

TEST(MainText, SmoothingFillsShortGapsBetweenMainText) {
  // A link with main text on both sides within the gap reach joins it.
  std::string page = "<html><body>";
  const std::string words(280, 'w');
  for (int i = 0; i < 4; ++i) page += plain_paragraph("Body paragraph " + std::to_string(i) + words);
  page += link_paragraph(7);  // scores (1.8 + 2) / 11 - 0.013 = 0.33: a link until smoothed
  for (int i = 4; i < 8; ++i) page += plain_paragraph("Body paragraph " + std::to_string(i) + words);
  for (int i = 20; i < 32; ++i) page += link_paragraph(i);
  page += "</body></html>";
  PageDocument doc = document(page);
  const std::string& text = main_text(doc);
  EXPECT_NE(text.find("Link number 7"), std::string::npos);
  EXPECT_EQ(text.find("Link number 25"), std::string::npos);
}

TEST(MainText, BodyTagAfterTheMiddleGivesTheWholePageText) {
  const std::string page = "<p>menu</p><p>more</p><p>menu3</p><body><p>text</p></body>";
  PageDocument doc = document(page);
  EXPECT_EQ(main_text(doc), "menu" + kPrefix + "more" + kPrefix + "menu3" + kPrefix + "text");
  EXPECT_EQ(doc.mainText, "") << "the whole-page text is not the cached main text";
  EXPECT_EQ(doc.mainFirstNode, -1);
}

TEST(MainText, PageWithoutTagsGivesItsText) {
  PageDocument doc = document("just some words  here");
  EXPECT_EQ(main_text(doc), "just some words here");
}

TEST(FullText, HiddenInputsAddNoParagraphBreakOtherInputsDo) {
  const std::string page =
      "<div>Alpha text<input type=\"hidden\" value=\"1\">Beta text<input type=\"text\">Gamma text</div>";
  PageDocument doc = document(page);
  EXPECT_EQ(full_text(doc), "Alpha textBeta text" + kPrefix + "Gamma text");
}

TEST(FullText, LeadingFullWidthBlanksAreStrippedAndZeroSizeFontSkipped) {
  const std::string page =
      "<p>" + to_gbk("　　缩进") + "</p><span style=\"font-size: 0px\">junk</span><p>end</p>";
  PageDocument doc = document(page);
  EXPECT_EQ(full_text(doc), to_gbk("缩进") + kPrefix + "end");
}

}  // namespace
}  // namespace lorvik::shp
