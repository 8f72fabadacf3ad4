/*
 * Adds English texts for the feedback screen's keys (title, mail button, table headers, topic
 * names, placeholder and send error) to the main bundle as one table under "en".
 */
#include "shell/ApplicationStrings.h"

#include "foundation/Bundle.h"

// Call before any feedback screen reads these keys, or the keys themselves show; adding the table
// again passes the same texts once more.
void installApplicationStrings() {
    // Keys must match exactly what the feedback screen looks up: a renamed key here is simply not
    // found there.
    kit::Bundle::main().addStrings("en", {
                                             {"AAMFeedbackTitle", "Inquiry"},
                                             {"AAMFeedbackButtonMail", "Mail"},
                                             {"AAMFeedbackTableHeaderTopics", "Topic"},
                                             {"AAMFeedbackTableHeaderBasicInfo", "Basic information"},
                                             {"AAMFeedbackTopicsTitle", "Topic"},
                                             {"AAMFeedbackDescriptionPlaceholder", "Describe your inquiry here"},
                                             {"AAMFeedbackMailDidFinishWithError", "The mail could not be sent."},
                                             {"AAMFeedbackTopicsQuestion", "Question"},
                                             {"AAMFeedbackTopicsRequest", "Request"},
                                             {"AAMFeedbackTopicsBugReport", "Bug report"},
                                             {"AAMFeedbackTopicsMedia", "Press"},
                                             {"AAMFeedbackTopicsBusiness", "Business"},
                                             {"AAMFeedbackTopicsOther", "Other"},
                                         });
}
